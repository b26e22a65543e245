#pragma once

namespace vm {

class Collider2D;

/// Implemented by components that want 2D trigger notifications for colliders on their node.
/// Delivered after the physics step that found the change, to both nodes of the pair; `other`
/// is the collider on the other node. A pair that ends because a collider was disabled or
/// destroyed, or its node deactivated, sends no exit.
class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  /// The step in which the two colliders started to overlap.
  virtual void onTriggerEnter2D(Collider2D* /*other*/) {}
  /// Every later step while they still overlap.
  virtual void onTriggerStay2D(Collider2D* /*other*/) {}
  /// The step in which they stopped overlapping.
  virtual void onTriggerExit2D(Collider2D* /*other*/) {}
};

/// Implemented by components that want solid (non-trigger) contact notifications, with the
/// same timing and rules as ITriggerHandler.
class ICollisionHandler {
 public:
  virtual ~ICollisionHandler() = default;
  /// The step in which the two solid colliders started touching.
  virtual void onCollisionEnter2D(Collider2D* /*other*/) {}
  /// Every later step while they still touch.
  virtual void onCollisionStay2D(Collider2D* /*other*/) {}
  /// The step in which they stopped touching.
  virtual void onCollisionExit2D(Collider2D* /*other*/) {}
};

/// Implemented by components that want pointer notifications for the collider on their node.
/// The press goes to the topmost collider under the pointer (drawn last); the collider that got
/// the press then gets drag and up, wherever the pointer goes.
class IColliderPointerHandler {
 public:
  virtual ~IColliderPointerHandler() = default;
  /// The pointer went down over this node's collider.
  virtual void onMouseDown() {}
  /// Every frame after the press while the pointer stays down, moved or not.
  virtual void onMouseDrag() {}
  /// The pointer went up after a press on this collider, wherever it is now.
  virtual void onMouseUp() {}
  /// Like onMouseUp, sent after it, only when the release is over the same collider.
  virtual void onMouseUpAsButton() {}
};

}  // namespace vm
