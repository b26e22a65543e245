#pragma once
#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "velmora/BoxCollider2D.h"
#include "velmora/CircleCollider2D.h"
#include "velmora/ColliderEvents.h"
#include "velmora/Component.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/Physics2D.h"
#include "velmora/Rigidbody2D.h"

namespace vmtest {

/// Writes every physics and pointer notification of its node to a shared log as
/// "<node> <event> <other node>".
class PhysicsRecorder : public vm::Component,
                        public vm::ITriggerHandler,
                        public vm::ICollisionHandler,
                        public vm::IColliderPointerHandler {
 public:
  std::vector<std::string>* log = nullptr;
  /// Runs after the entry is logged (a handler that changes the scene).
  std::function<void(const std::string& event, vm::Collider2D* other)> react;

  void onTriggerEnter2D(vm::Collider2D* o) override { note("enter", o); }
  void onTriggerStay2D(vm::Collider2D* o) override { note("stay", o); }
  void onTriggerExit2D(vm::Collider2D* o) override { note("exit", o); }
  void onCollisionEnter2D(vm::Collider2D* o) override { note("hit", o); }
  void onCollisionStay2D(vm::Collider2D* o) override { note("touch", o); }
  void onCollisionExit2D(vm::Collider2D* o) override { note("part", o); }
  void onMouseDown() override { note("down", nullptr); }
  void onMouseDrag() override { note("drag", nullptr); }
  void onMouseUp() override { note("up", nullptr); }
  void onMouseUpAsButton() override { note("click", nullptr); }

 private:
  void note(const char* event, vm::Collider2D* other) {
    if (log) log->push_back(node()->name + " " + event + (other ? " " + other->node()->name : ""));
    if (react) react(event, other);
  }
};

/// An engine per test plus helpers that build interface and world nodes with colliders.
class PhysicsFixture : public EngineFixture {
 protected:
  void SetUp() override { startEngine(); }

  /// An interface node of `size` layout units at anchored `pos` (centre-anchored on the canvas).
  vm::Node* uiNode(const char* name, vm::Vec2 pos, vm::Vec2 size = {100, 100},
                   vm::Node* parent = nullptr) {
    auto n = vm::Node::create(name, true);
    n->setSizeDelta(size);
    n->setAnchoredPosition(pos);
    n->setParent(parent ? parent : vm::Engine::instance().canvas());
    return n.get();
  }

  /// A world-space node at `pos` world units.
  vm::Node* worldNode(const char* name, vm::Vec2 pos) {
    auto n = vm::Node::create(name);
    n->setLocalPosition(pos);
    n->setParent(vm::Engine::instance().root());
    return n.get();
  }

  vm::BoxCollider2D* box(vm::Node* n, bool trigger = false) {
    auto* c = n->addComponent<vm::BoxCollider2D>();
    c->isTrigger = trigger;
    return c;
  }

  vm::Rigidbody2D* body(vm::Node* n, vm::BodyType type = vm::BodyType::Dynamic) {
    auto* rb = n->addComponent<vm::Rigidbody2D>();
    rb->bodyType = type;
    return rb;
  }

  PhysicsRecorder* record(vm::Node* n) {
    auto* r = n->addComponent<PhysicsRecorder>();
    r->log = &log;
    return r;
  }

  /// Runs frames until `steps` more physics steps have been taken.
  void steps(int count) {
    int target = vm::Physics2D::stepCount() + count;
    for (int guard = 0; vm::Physics2D::stepCount() < target && guard < count * 3; ++guard)
      frames(1);
  }

  std::vector<std::string> log;
};

}  // namespace vmtest
