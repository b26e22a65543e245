#pragma once
#include <cstdint>

#include "velmora/Component.h"
#include "velmora/Math.h"

namespace vm {

class Rigidbody2D;
struct BodyRecord;

/// A collider's shape in its node's local units (layout units for interface nodes).
struct ColliderShape {
  /// The two shapes the world builds.
  enum class Kind { Box, Circle };
  /// Which of `size` and `radius` applies.
  Kind kind = Kind::Box;
  /// Centre of the shape relative to the node's pivot.
  Vec2 center{0, 0};
  /// Full width and height (boxes).
  Vec2 size{1, 1};
  /// Radius (circles).
  float radius = 0.5f;
};

/// Base of the 2D colliders. A collider joins the physics world while it is enabled in the
/// live scene. It belongs to the Rigidbody2D on its own node; without one it is static.
class Collider2D : public Component {
 public:
  /// Takes the next registration id (see id()).
  Collider2D();
  /// Leaves the world when still in it (a collider freed without its onDisable).
  ~Collider2D() override;

  /// Triggers report overlaps and never push; solid colliders collide.
  bool isTrigger = false;
  /// Shift of the shape from the node's rect centre (interface nodes) or from the node's
  /// origin (world nodes), in the node's local units.
  Vec2 offset{0, 0};

  /// The shape as the physics world builds it (defaults follow the node's rect).
  virtual ColliderShape shape() const = 0;
  /// The enabled Rigidbody2D this collider moves with, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  /// True when the collider is in the physics world and contains the point (physics metres).
  bool overlapPoint(Vec2 metres) const;
  /// Registration order; contacts are reported in the order of these ids.
  uint64_t id() const { return id_; }

  /// Joins the physics world, moving with the Rigidbody2D on its node or static without one.
  void onEnable() override;
  /// Leaves the physics world; its contacts end without exit notifications.
  void onDisable() override;

 protected:
  /// Where the default shape sits: the rect centre for rect nodes, else the origin.
  Vec2 baseCenter() const;

 private:
  friend class PhysicsWorld;
  BodyRecord* record_ = nullptr;
  uint64_t id_ = 0;
};

}  // namespace vm
