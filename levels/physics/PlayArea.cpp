/*
 * Tests anchored positions against a box centred on zero; at orthographic size 5 the vertical
 * bound is 500, and y = 500 still counts as inside.
 */
#include "levels/physics/PlayArea.h"

#include "velmora/Camera.h"
#include "velmora/Node.h"

float PlayArea::halfHeight() { return 100 * vm::Camera::orthographicSize(); }

bool PlayArea::outside(vm::Vec2 anchored) {
  float h = halfHeight();
  return anchored.x < -kHalfWidth || anchored.x > kHalfWidth || anchored.y > h || anchored.y < -h;
}

// A null node counts as not outside.
bool PlayArea::outside(const vm::Node* node) { return node && outside(node->anchoredPosition()); }
