#pragma once
#include "velmora/Collider2D.h"

namespace vm {

/// A round collider.
class CircleCollider2D : public Collider2D {
 public:
  /// Radius in the node's local units; 0 takes half the larger side of the node's rect on
  /// interface nodes and 0.5 on other nodes.
  float radius = 0;

  /// A circle of `radius` (or the default) at the base centre plus `offset`.
  ColliderShape shape() const override;
};

}  // namespace vm
