#pragma once
#include <optional>
#include <string_view>

#include "velmora/Math.h"

namespace vm {

/// Keys the desktop uses (the motion-sensor stand-in, typing into keypads and a few shortcuts).
enum class Key {
  Left,
  Right,
  Up,
  Down,
  Flip,
  Flat,
  Shake,
  Reset,
  Space,
  Escape,
  Digit0,  ///< Digit0 + n is the number key n (main row or keypad)
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Enter,
  Backspace,
  Count
};

/// What is printed on the key the window binds to `key` ("S" for Shake, "←" for Left, "Esc").
const char* keyCap(Key key);
/// The key a script names: "left", "s" or "shake", "escape", "0" to "9", "enter", ...
std::optional<Key> keyNamed(std::string_view name);

/// Pointer, touch and motion-sensor state as the frame sees it. The backend (window or
/// headless script) feeds it; game code reads it.
class Input {
 public:
  /// Pointer position in screen pixels, origin bottom-left, y up.
  static Vec2 mousePosition();
  /// Button 0 is the finger / left mouse button.
  static bool getMouseButton(int button = 0);
  /// True on the frame the press began (a press and release inside one frame still shows it).
  static bool getMouseButtonDown(int button = 0);
  /// True on the frame the press ended (one frame after the down, if both came in one frame).
  static bool getMouseButtonUp(int button = 0);
  /// Fingers on the screen (the mouse counts as one while pressed unless a script sets more).
  static int touchCount();
  /// Accelerometer in units of g on the device axes; upright portrait ≈ (0, -1, 0).
  static Vec3 acceleration();

  /// Whether the key is held this frame (a tap inside one frame counts for that frame).
  static bool getKey(Key key);
  /// True on the frame the key went down.
  static bool getKeyDown(Key key);

  // --- backend side: changes show from the next beginFrame ---
  /// A key went down or up.
  static void setKey(Key key, bool down);
  /// The pointer moved to `screenPosition` (pixels); read at once.
  static void setPointer(Vec2 screenPosition);
  /// The finger (left button) went down or up.
  static void setButton(bool down);
  /// Overrides the touch count (-1 returns to "one while pressed").
  static void setTouchCount(int count);
  /// Sets the accelerometer reading (units of g); read at once.
  static void setAcceleration(Vec3 g);
  /// Starts a frame: the pending button changes become this frame's down/up edges.
  static void beginFrame();
  /// Nothing pressed, pointer at the origin, upright (0, -1, 0) (Engine::init).
  static void reset();
};

}  // namespace vm
