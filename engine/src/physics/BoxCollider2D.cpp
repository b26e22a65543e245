/*
 * Gives the collider's box: the size field if set, else the node's rectangle, else 1 by 1.
 */
#include "velmora/BoxCollider2D.h"

#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace vm {

ColliderShape BoxCollider2D::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = baseCenter() + offset;
  // One non-zero side is enough for the field to win.
  if (size.x != 0 || size.y != 0)
    s.size = size;
  else if (node() && node()->isRect())
    s.size = node()->size();
  else
    s.size = {1, 1};
  return s;
}

VM_REGISTER(BoxCollider2D) {
  t.base("Collider2D");
  t.field("size", &BoxCollider2D::size);
}

}  // namespace vm
