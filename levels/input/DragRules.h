#pragma once
#include <string_view>

#include "velmora/Math.h"

namespace vm {
class Image;
class Node;
}  // namespace vm

/// The conventions the drag levels share: how a dragged node follows the finger, how a drop
/// is compared with its target, and the marks a drop shows. Dragged nodes and their targets
/// sit under one parent with the same anchors, so their anchored positions (layout units)
/// compare directly.
class DragRules {
 public:
  /// A box around a target: P is within it when T.x - left < P.x < T.x + right and
  /// T.y - below < P.y < T.y + above (every bound inclusive when `inclusive`).
  struct Box {
    float left = 0, right = 0, below = 0, above = 0;
    bool inclusive = false;

    /// ±a on x and ±b on y, strict.
    static constexpr Box around(float a, float b) { return {a, a, b, b, false}; }
    /// ±a on both axes, strict.
    static constexpr Box around(float a) { return around(a, a); }
    /// The same bounds, inclusive.
    constexpr Box closed() const { return {left, right, below, above, true}; }
  };

  // --- following the finger ---
  // Every variant ends with keepInReach: a piece follows the finger only as far as the level
  // area, so it can always be picked up again.
  /// The pointer-follow rule: the node's world position becomes the pointer's screen
  /// position, so its pivot sits under the finger.
  static void follow(vm::Node* node);
  /// Only x follows the pointer; y keeps its world value.
  static void followX(vm::Node* node);
  /// Only y follows the pointer; x keeps its world value.
  static void followY(vm::Node* node);
  /// The pointer position plus `offsetPixels` (screen pixels).
  static void followWithOffset(vm::Node* node, vm::Vec2 offsetPixels);

  /// How far (layout units) a dragged piece's centre stays inside each edge of the level
  /// area; a piece smaller than twice this stays wholly inside. Enough of a larger piece
  /// remains for a fingertip, while it can still reach past the edge a little.
  static constexpr float kReach = 60;
  /// The reach rule: the level area is the level's template root (the screen's title and
  /// button bars sit outside it), and a press outside it meets the bars or nothing. Moves
  /// the piece back until its centre is kReach inside the area (or its half-size, when
  /// smaller). A node outside any level is left as it is.
  static void keepInReach(vm::Node* node);
  /// The level area around a node: the nearest parent carrying the level script.
  static const vm::Node* levelArea(const vm::Node* node);
  /// Keeps the node's anchored y at `floorY` or above (x unchanged): a floor it cannot pass.
  static void clampAboveFloor(vm::Node* node, float floorY);
  /// Moves the node to `siblingIndex` among its siblings (clamped to the last place), so it
  /// draws above those before it.
  static void drawAt(vm::Node* node, int siblingIndex);

  // --- comparing a drop ---
  /// The node's anchored position (0, 0 for none).
  static vm::Vec2 anchored(const vm::Node* node);
  /// The box test on positions.
  static bool within(vm::Vec2 p, vm::Vec2 target, const Box& box);
  /// The box test on the anchored positions of the dragged node and its target.
  static bool within(const vm::Node* dragged, const vm::Node* target, const Box& box);
  /// True when two rectangles (centre, half-size) overlap; touching edges count as overlap.
  static bool overlaps(vm::Vec2 centreA, vm::Vec2 halfA, vm::Vec2 centreB, vm::Vec2 halfB);

  // --- marks ---
  /// The direct child named "Image" (or `name`, such as "Image2"); null when missing.
  static vm::Node* childMark(vm::Node* node, std::string_view name = "Image");
  /// Shows or hides the child mark, when the node has one.
  static void setChildMark(vm::Node* node, bool visible, std::string_view name = "Image");
  /// The shown mark: activates `img_cuo`, first setting its sprite when a path is given.
  static void showMark(vm::Image* mark, std::string_view loadPath = "");
  /// Hides a shown mark (initData).
  static void hideMark(vm::Image* mark);
  /// Activates or deactivates a node, if there is one.
  static void setVisible(vm::Node* node, bool visible);
  /// Whether the finger can pick the node up: a piece put in its place for good stops being
  /// a pointer target (its Image no longer catches raycasts), so its drag component never
  /// hears of it again.
  static void setPickable(vm::Node* node, bool pickable);
};
