#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

/// Level 1051: a sign with a 6 hangs from a nail and keeps hanging downwards however the phone
/// is turned; turned upside down, and held so, the 6 stays a 9.
class GK1051 : public LevelScript {
 public:
  /// Shown when solved.
  vm::Ref<vm::Image> img_cuo;
  /// The number that turns (the sign, pivoted at its nail).
  vm::Ref<vm::Node> tran_num;

  /// The number still turns.
  bool isStart = true;
  /// Seconds the reading has stayed upside down, in the solving range, without a break.
  float upsideDownFor = 0;

  void initData() override;
  void update() override;
  LevelMotion motionUse() const override { return LevelMotion::Flip; }

  /// The turn, in whole degrees, that the accelerometer's (x, y) asks for: 0 upright, 180
  /// upside down.
  static int angleOf(float x, float y);
  /// The turns that solve the level, inclusive.
  static constexpr int kFrom = 176;
  static constexpr int kTo = 184;
  /// How long the phone must stay upside down: the jolt of one shake of an upright phone
  /// reads upside down for a frame, and that is not turning the phone over.
  static constexpr float kHoldSeconds = 0.3f;
};
