#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

/// Level 1051: a sign with a 6 hangs from a nail and keeps hanging downwards however the phone
/// is turned; turned upside down, the 6 stays a 9.
class GK1051 : public LevelScript {
 public:
  /// Shown when solved.
  vm::Ref<vm::Image> img_cuo;
  /// The number that turns (the sign, pivoted at its nail).
  vm::Ref<vm::Node> tran_num;

  /// The number still turns.
  bool isStart = true;

  void initData() override;
  void update() override;

  /// The turn, in whole degrees, that the accelerometer's (x, y) asks for: 0 upright, 180
  /// upside down.
  static int angleOf(float x, float y);
  /// The turns that solve the level, inclusive.
  static constexpr int kFrom = 176;
  static constexpr int kTo = 184;
};
