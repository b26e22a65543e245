#pragma once
#include "velmora/Math.h"

namespace vm {

/// The desktop stand-in for the accelerometer: the phone's pose from the keyboard. Arrows lean
/// it towards 0.7 g (Left/Right on x, Up/Down tip the top edge away or towards you), Flip
/// turns it over, Flat lays it down, Reset stands it up. The reading turns towards the pose
/// smoothly along the shortest arc, so a held key tilts gradually and a flip turns the phone
/// in the screen plane instead of jumping (which a shake detector would take for a shake).
class MotionKeyboard {
 public:
  void reset();
  /// Reads the keys and turns the reading for `dt` seconds.
  void update(float dt);
  Vec3 reading() const { return current_; }
  /// The pose the keys ask for.
  Vec3 target() const;

  /// How fast the reading closes on the pose (per second).
  static constexpr float kRate = 6;

 private:
  bool upsideDown_ = false;
  bool flat_ = false;
  Vec3 current_{0, -1, 0};
};

/// Turns unit vector `from` towards unit vector `to` by `fraction` of the angle between them.
Vec3 turnToward(Vec3 from, Vec3 to, float fraction);

}  // namespace vm
