#pragma once
#include "velmora/Collider2D.h"

namespace vm {

/// A rectangular collider.
class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in the node's local units; (0, 0) follows the node's rect size on
  /// interface nodes and means 1 x 1 on other nodes (one world unit).
  Vec2 size{0, 0};

  /// A box of `size` (or the default) at the base centre plus `offset`.
  ColliderShape shape() const override;
};

}  // namespace vm
