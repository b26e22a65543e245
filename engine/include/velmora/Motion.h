#pragma once
#include "velmora/Math.h"

namespace vm {

/// The motion sensor. The reading is in units of standard gravity on the device axes: x
/// towards the right edge, y towards the top edge, z out of the screen. Held upright in
/// portrait it reads about (0, -1, 0), upside down (0, 1, 0), lying face up (0, 0, -1).
/// Every frame it is written to Input::acceleration(), from the first source that applies:
/// a script, the device's accelerometer, or the desktop keyboard (arrows tilt towards 0.7 g,
/// Flip turns the phone over, Flat lays it down, Shake jolts it, Reset stands it up again).
class Motion {
 public:
  /// Where the reading comes from.
  enum class Source { Keyboard, Sensor, Script };

  /// The current reading (the same as Input::acceleration()).
  static Vec3 acceleration();
  /// The source of the last frame's reading (Keyboard before the first frame).
  static Source source();

  /// While scripted, the reading is the last scripted value and the keys and the sensor are
  /// ignored. Input::setAcceleration from outside also switches to scripted.
  static void setScripted(bool scripted);
  /// True while scripted.
  static bool scripted();
  /// Sets the scripted reading and switches to scripted.
  static void setScriptedAcceleration(Vec3 g);
  /// Raises the y reading by kShakeJolt for the next frame only (on top of any source).
  static void shake();

  /// Shows or hides the on-screen reading for good. Without this call the setting
  /// "motion-indicator" decides: "1" always (headless runs too), "0" never, otherwise window
  /// runs show it while the phone moves or a motion key is in use and kIndicatorLinger
  /// seconds after.
  static void setIndicatorVisible(bool visible);
  /// Whether the on-screen reading shows now, by the rules above.
  static bool indicatorVisible();

  /// The tilt the arrow keys lean towards, in g.
  static constexpr float kMaxTilt = 0.7f;
  /// The upward jolt of a shake, in g: more than any shake threshold.
  static constexpr float kShakeJolt = 3.0f;
  /// How long the indicator stays after the phone last moved, in seconds.
  static constexpr float kIndicatorLinger = 1.5f;
};

}  // namespace vm
