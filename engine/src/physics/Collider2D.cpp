/*
 * Keeps a collider in the physics world while it is enabled, and answers queries through the body
 * record it has there. There may be no world, so its pointer is checked before use.
 */
#include "velmora/Collider2D.h"

#include "BodyRecord.h"
#include "PhysicsWorld.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace vm {
namespace {
// Counts up from 1 and is never reset here.
uint64_t gNextColliderId = 1;
}  // namespace

Collider2D::Collider2D() : id_(gNextColliderId++) {}

Collider2D::~Collider2D() {
  // A collider freed without its onDisable (a detached copy) must not stay in the world.
  if (record_ && PhysicsWorld::get()) PhysicsWorld::get()->removeCollider(this);
}

void Collider2D::onEnable() {
  if (auto* w = PhysicsWorld::get()) w->addCollider(this);
}

void Collider2D::onDisable() {
  if (auto* w = PhysicsWorld::get()) w->removeCollider(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return record_ ? record_->rigidbody : nullptr;
}

bool Collider2D::overlapPoint(Vec2 metres) const {
  auto* w = PhysicsWorld::get();
  if (!w || !record_) return false;
  // Must come before the test, which reads the world's state.
  w->syncAll();
  return PhysicsWorld::contains(this, metres);
}

// The box and circle shapes add `offset` to this, so on a rect node a zero offset means the
// rectangle's centre.
Vec2 Collider2D::baseCenter() const {
  if (!node() || !node()->isRect()) return {0, 0};
  return node()->localRect().center();
}

VM_REGISTER(Collider2D) {
  t.field("isTrigger", &Collider2D::isTrigger);
  t.field("offset", &Collider2D::offset);
}

}  // namespace vm
