#pragma once
#include "velmora/Math.h"

namespace vm {

class Node;

/// Conversion between node world positions and physics metres. Interface nodes (under the
/// engine's canvas) have world positions in screen pixels: metres are layout units / 100,
/// measured from the canvas centre. World nodes use world units as metres.
class PhysicsSpace {
 public:
  static constexpr float kLayoutUnitsPerMetre = 100;
  /// True when the node hangs under the engine's interface canvas.
  static bool isInterface(const Node* node);
  static Vec2 toMetres(bool interface, Vec2 worldPosition);
  static Vec2 toWorld(bool interface, Vec2 metres);
  /// Metres per world unit (per screen pixel on the interface).
  static float metresPerUnit(bool interface);
};

}  // namespace vm
