/*
 * Gives the collider's circle: the radius field if positive, else one from the node's rectangle,
 * else 0.5.
 */
#include "velmora/CircleCollider2D.h"

#include <algorithm>

#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace vm {

ColliderShape CircleCollider2D::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = baseCenter() + offset;
  if (radius > 0) {
    s.radius = radius;
  } else if (node() && node()->isRect()) {
    Vec2 size = node()->size();
    // The longer side counts: a 40 by 100 rectangle gives a radius of 50.
    s.radius = std::max(size.x, size.y) / 2;
  } else {
    s.radius = 0.5f;
  }
  return s;
}

VM_REGISTER(CircleCollider2D) {
  t.base("Collider2D");
  t.field("radius", &CircleCollider2D::radius);
}

}  // namespace vm
