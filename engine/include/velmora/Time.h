#pragma once

namespace vm {

/// The engine's clock, in seconds, read on the main thread. Every frame's time is taken once
/// at its start (Engine::step): the window's loop passes the real time since the last frame
/// (at most 0.1 s, so a stall is no leap), headless runs advance exactly 1/60 s per frame. The
/// scaled values are the unscaled ones times timeScale(); routines, tweens and physics run on
/// the scaled clock unless they ask for the unscaled one.
class Time {
 public:
  /// Scaled seconds of the current frame.
  static float deltaTime();
  /// Seconds of the current frame, whatever the time scale.
  static float unscaledDeltaTime();
  /// Scaled seconds since start.
  static float time();
  /// Seconds since start, whatever the time scale.
  static float unscaledTime();
  /// Scaled seconds since the scene was (re)loaded: since markLevelLoaded(), or the start (the
  /// game's one scene is never reloaded).
  static float timeSinceLevelLoad();
  /// Frames stepped since start (the first frame counts 1 during its own step).
  static int frameCount();
  /// Factor from real to game time; 1 by default, 0 freezes game time.
  static float timeScale();
  /// Sets the factor from the next frame on; a negative one counts as 0.
  static void setTimeScale(float scale);
  /// The physics step, 0.02 s.
  static constexpr float fixedDeltaTime() { return 0.02f; }

  // --- driven by the frame loop ---
  /// Starts a frame of `unscaledSeconds` (Engine::step).
  static void advance(float unscaledSeconds);
  /// Restarts timeSinceLevelLoad() from now.
  static void markLevelLoaded();
  /// Back to zero, scale 1 (Engine::init).
  static void reset();
};

}  // namespace vm
