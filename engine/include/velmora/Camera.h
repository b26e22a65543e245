#pragma once
#include "velmora/Math.h"

namespace vm {

/// The orthographic camera that draws world-space sprites. Its orthographic size is half the
/// visible height in world units (designed 6.67); the width follows the screen's aspect. The
/// camera looks at its position, which appears at the screen's centre; world y is up like the
/// screen's, and 1 world unit is 100 layout units at the design size. There is one camera.
class Camera {
 public:
  /// Half the visible height, in world units.
  static float orthographicSize();
  /// Sets the half height (world units); a size <= 0 is ignored. Start-up sets it for the
  /// screen's shape.
  static void setOrthographicSize(float size);
  /// The world point at the screen's centre (origin by default).
  static Vec2 position();
  /// Moves the camera so `p` (world units) shows at the screen's centre.
  static void setPosition(Vec2 p);
  /// Pixels per world unit on the current screen.
  static float pixelsPerUnit();
  /// Where a world point shows on the screen, in pixels (origin bottom-left, y up).
  static Vec2 worldToScreen(Vec2 world);
  /// The world point under a screen pixel position (e.g. the pointer's).
  static Vec2 screenToWorld(Vec2 screen);
  /// The design's half height: 1334 layout units / 2 / 100.
  static constexpr float kDesignOrthographicSize = 6.67f;
  /// Back to the design size at the origin (Engine::init does this).
  static void reset();
};

}  // namespace vm
