#pragma once

/// The shake test the shake levels share: a shake is a rise of the accelerometer's y reading
/// (in g) between two consecutive frames that is greater than the threshold. A fall of any
/// size never counts, and a steady tilt never does either, since only frame-to-frame changes
/// are compared. Call read() once every frame, whatever the level's own one-shot guard says,
/// so old_y always holds the previous frame's reading.
class ShakeDetector {
 public:
  /// The threshold most shake levels use, in g.
  static constexpr float kDistance = 0.8f;

  /// The y reading of the previous frame; 0 before the first frame, so the first reading
  /// itself is compared with the threshold.
  float old_y = 0;
  /// The change of the y reading since the previous frame.
  float currentDistance = 0;
  /// A change greater than this (strictly) is a shake.
  float distance = kDistance;

  explicit ShakeDetector(float threshold = kDistance) : distance(threshold) {}

  /// Takes this frame's reading from the motion sensor; true when it is a shake.
  bool read();
  /// Takes a y reading; true when it rose by more than `distance` since the last one.
  bool feed(float y);
};
