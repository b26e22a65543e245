#pragma once

namespace vm {

/// The engine's clock. Headless runs advance exactly 1/60 s per frame.
class Time {
 public:
  /// Scaled seconds of the current frame.
  static float deltaTime();
  static float unscaledDeltaTime();
  /// Scaled seconds since start.
  static float time();
  static float unscaledTime();
  /// Scaled seconds since the scene was (re)loaded.
  static float timeSinceLevelLoad();
  static int frameCount();
  static float timeScale();
  static void setTimeScale(float scale);
  /// The physics step, 0.02 s.
  static constexpr float fixedDeltaTime() { return 0.02f; }

  // --- driven by the frame loop ---
  static void advance(float unscaledSeconds);
  static void markLevelLoaded();
  static void reset();
};

}  // namespace vm
