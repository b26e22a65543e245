/*
 * Keeps a body's velocity readable and settable whether or not a Box2D body exists. With one,
 * getters read the live value and setters write both places; without one, the stored members serve
 * until addBody() applies them. The registered settings are plain members that PhysicsWorld
 * compares and applies at each sync.
 */
#include "velmora/Rigidbody2D.h"

#include "BodyRecord.h"
#include "PhysicsWorld.h"
#include "velmora/TypeRegistry.h"

namespace vm {

Rigidbody2D::~Rigidbody2D() {
  // After onDisable() has removed the body, record_ is null and nothing is left to do.
  if (record_ && PhysicsWorld::get()) PhysicsWorld::get()->removeBody(this);
}

void Rigidbody2D::onEnable() {
  if (auto* w = PhysicsWorld::get()) w->addBody(this);
}

void Rigidbody2D::onDisable() {
  if (auto* w = PhysicsWorld::get()) w->removeBody(this);
}

Vec2 Rigidbody2D::velocity() const {
  if (!record_ || !record_->body) return velocity_;
  b2Vec2 v = record_->body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  velocity_ = v;
  if (!record_ || !record_->body) return;
  record_->body->SetLinearVelocity(b2Vec2(v.x, v.y));
  // Setting zero leaves a sleeping body asleep.
  if (v.x != 0 || v.y != 0) record_->body->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
  if (!record_ || !record_->body) return angularVelocity_;
  // Box2D works in radians, this class in degrees.
  return record_->body->GetAngularVelocity() / kDegToRad;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (!record_ || !record_->body) return;
  record_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
  if (degreesPerSecond != 0) record_->body->SetAwake(true);
}

bool Rigidbody2D::isAwake() const {
  return record_ && record_->body && record_->body->IsEnabled() && record_->body->IsAwake();
}

// Velocities are not registered here, only the settings.
VM_REGISTER(Rigidbody2D) {
  t.field("bodyType", &Rigidbody2D::bodyType);
  t.field("simulated", &Rigidbody2D::simulated);
  t.field("gravityScale", &Rigidbody2D::gravityScale);
  t.field("mass", &Rigidbody2D::mass);
  t.field("freezeRotation", &Rigidbody2D::freezeRotation);
  t.field("drag", &Rigidbody2D::drag);
  t.field("angularDrag", &Rigidbody2D::angularDrag);
}

}  // namespace vm
