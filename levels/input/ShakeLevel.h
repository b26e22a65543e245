#pragma once
#include "levels/LevelScript.h"
#include "levels/input/ShakeDetector.h"

namespace vm {
class Image;
}

/// The shape the shake levels share: the shake test runs every frame, and the first shake
/// while the level's one-shot guard is open changes the scene. Each level is a thin class
/// GK<id> that says what its guard is and what its shake does.
class ShakeLevel : public LevelScript {
 public:
  /// The accelerometer's shake test (old_y, currentDistance, distance).
  ShakeDetector shake;
  /// The phone has been shaken (set once the first counted shake has changed the scene).
  bool isHuang = false;

  /// Reads the sensor every frame, so the detector always compares consecutive frames.
  void update() override;
  LevelMotion motionUse() const override { return LevelMotion::Shake; }

 protected:
  explicit ShakeLevel(float threshold = ShakeDetector::kDistance) : shake(threshold) {}

  /// Whether a shake still counts (the level's one-shot guard): until the first one, unless
  /// the level keeps its guard elsewhere.
  virtual bool waitsForShake() const { return !isHuang; }
  /// What the first counted shake does.
  virtual void onShake() = 0;

  /// True when the shown mark is still hidden (the guard of the levels without isHuang).
  static bool markHidden(const vm::Image* mark);
  /// Hides the shown mark (initData).
  static void hideMark(vm::Image* mark);
};
