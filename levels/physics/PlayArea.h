#pragma once
#include "velmora/Math.h"

namespace vm {
class Node;
}

/// Where the falling levels count a body as gone from the screen: its anchored position lies
/// beyond ±400 layout units sideways, or beyond ±100 × the camera's orthographic half-height
/// up or down (the screen's half-height in layout units at the design camera).
class PlayArea {
 public:
  /// The sideways bound, in layout units.
  static constexpr float kHalfWidth = 400;

  /// The vertical bound, in layout units: 100 × the camera's orthographic half-height.
  static float halfHeight();
  /// True when an anchored position lies outside the area (both bounds strict).
  static bool outside(vm::Vec2 anchored);
  /// True when the node's anchored position lies outside the area.
  static bool outside(const vm::Node* node);
};
