#pragma once

namespace vm {
class Node;
}

/// Puts a screen's background on the bottom edge of the view.
class BottomAnchor {
 public:
  /// Gives `bg` the local position (0, -h), h the camera's half height in world units,
  /// converted to the layout units interface nodes use. `bg` is expected to be anchored at
  /// the centre of a full-screen parent with its pivot on its own bottom edge.
  static void restOnBottomEdge(vm::Node& bg);
  /// Layout units per world unit on the current screen.
  static float layoutUnitsPerWorldUnit();
};
