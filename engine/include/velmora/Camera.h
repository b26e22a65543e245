#pragma once
#include "velmora/Math.h"

namespace vm {

/// The orthographic camera that draws world-space sprites. Its orthographic size is half the
/// visible height in world units (designed 6.67).
class Camera {
 public:
  static float orthographicSize();
  static void setOrthographicSize(float size);
  static Vec2 position();
  static void setPosition(Vec2 p);
  /// Pixels per world unit on the current screen.
  static float pixelsPerUnit();
  static Vec2 worldToScreen(Vec2 world);
  static Vec2 screenToWorld(Vec2 screen);
  static constexpr float kDesignOrthographicSize = 6.67f;
  static void reset();
};

}  // namespace vm
