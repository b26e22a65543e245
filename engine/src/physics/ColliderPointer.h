#pragma once
#include "velmora/Object.h"

namespace vm {

class Collider2D;
class IColliderPointerHandler;

/// Turns the pointer into collider notifications: down to the topmost collider under the
/// pointer, then drag on every frame while held and up when released, both to that collider.
class ColliderPointer {
 public:
  /// Runs once per frame after the physics steps.
  void update();
  void reset() { pressed_ = nullptr; }

 private:
  static void send(Collider2D* c, void (IColliderPointerHandler::*fn)(), const char* name);
  Ref<Collider2D> pressed_;
};

}  // namespace vm
