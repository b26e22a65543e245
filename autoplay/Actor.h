#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "velmora/Math.h"

namespace vm {
class Node;
}

namespace autoplay {

/// A solver could not play: a target it looked for is not on the screen, or the game quit.
class SolverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A player's eyes and finger. Targets are named as in headless scripts (docs/script.md):
/// `@name` (topmost active node of that name on screen), `path:/A/B`, `field:Type.name[i]`.
/// Every input method feeds vm::Input / vm::Motion and runs the frames it needs, exactly
/// 1/60 s each, so a play is deterministic.
class Actor {
 public:
  /// Seconds of one frame.
  static constexpr float kFrame = 1.0f / 60.0f;

  // --- looking ---
  /// The node a target names; throws SolverError when there is none.
  vm::Node* find(const std::string& target) const;
  /// The node a target names, or null.
  vm::Node* tryFind(const std::string& target) const;
  /// True when the target resolves, is active and touches the screen.
  bool visible(const std::string& target) const;
  /// The target's on-screen centre in pixels (where a tap on it acts).
  vm::Vec2 point(const std::string& target) const;
  /// A point inside the target's on-screen rect: (0, 0) its lower-left, (1, 1) its upper-right.
  vm::Vec2 pointIn(const std::string& target, vm::Vec2 fraction) const;
  /// The target's on-screen bounds in pixels.
  vm::Rect rect(const std::string& target) const;
  /// The screen size in pixels.
  vm::Vec2 screen() const;

  // --- the finger ---
  /// Down at the point on one frame, up on the next.
  void tap(vm::Vec2 screenPoint);
  void tap(const std::string& target) { tap(point(target)); }
  /// Moves the finger there and puts it down (one frame).
  void press(vm::Vec2 screenPoint);
  void press(const std::string& target) { press(point(target)); }
  /// Moves the finger, down or not (one frame).
  void move(vm::Vec2 screenPoint);
  /// Lifts the finger where it is (one frame).
  void release();
  /// Down at `from`, moves in even steps to `to` over `seconds`, up at `to`.
  void drag(vm::Vec2 from, vm::Vec2 to, float seconds = 0.3f);
  void drag(const std::string& from, vm::Vec2 to, float seconds = 0.3f) {
    drag(point(from), to, seconds);
  }
  void drag(const std::string& from, const std::string& to, float seconds = 0.3f) {
    drag(point(from), point(to), seconds);
  }
  /// Presses at the point and keeps the finger still for `seconds`, then lifts it.
  void hold(vm::Vec2 screenPoint, float seconds);
  /// Reports `count` fingers from now on (-1: one while pressed).
  void touches(int count);

  // --- the motion sensor ---
  /// Sets the accelerometer reading (g, device axes; upright portrait is (0, -1, 0)).
  void accel(vm::Vec3 g);
  /// Runs one frame with the reading's y jolted upwards (vm::Motion::shake, like a script's
  /// `shake` and the S key); the frames after it read as before.
  void shake();

  // --- time ---
  /// Runs `count` frames.
  void frames(int count);
  /// Runs `seconds` of game time.
  void wait(float seconds);
  /// Runs frames until `done()` holds or `maxSeconds` passed; true when it held.
  bool waitUntil(const std::function<bool()>& done, float maxSeconds);
  /// Frames this actor has run.
  int frameCount() const { return frames_; }

  /// Writes the last drawn frame as a PNG; false when it could not.
  bool screenshot(const std::string& file) const;

  /// Called after every frame this actor runs (the driver watches the game with it); an
  /// empty function removes it.
  void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
  /// From now on a frame that would take frameCount() past `lastFrame` throws SolverError
  /// ("timed out …") instead of running; 0 lifts the limit.
  void setFrameLimit(int lastFrame) { frameLimit_ = lastFrame; }

 private:
  void step();
  int frames_ = 0;
  std::function<void()> frameHook_;
  int frameLimit_ = 0;
};

}  // namespace autoplay
