#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1059: an egg fell out of the nest; the finger's warmth hatches it when the egg is held
/// for two seconds without letting go, and the chick flies home.
class GK1059 : public LevelScript {
 public:
  /// The tick, shown when the chick is home.
  vm::Ref<vm::Image> img_cuo;
  /// The egg, hidden when it hatches.
  vm::Ref<vm::Image> w1;
  /// The broken shell left behind.
  vm::Ref<vm::Image> w2;
  /// The chick; it flies up to the nest.
  vm::Ref<vm::Image> w3;

  void initData() override;
  /// A press restarts the two seconds.
  void startDragYun();
  /// A release stops the countdown.
  void endDragYun();
  void update() override;

  /// Seconds a press must be held.
  static constexpr float kHoldSeconds = 2;
  /// Where the chick flies to (anchored y) and how long it takes.
  static constexpr float kNestY = 350;
  static constexpr float kFlySeconds = 2;

 private:
  void hatch();

  bool isStart = true;
  bool isDown = false;
  float time = kHoldSeconds;
};
