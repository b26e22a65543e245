#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1059: light the firework. A fuse does not catch at a touch: the incense stick must be
/// held down for two seconds without letting go, then the rocket flies up and bursts.
class GK1059 : public LevelScript {
 public:
  /// The mark shown at the end (the burst in the sky).
  vm::Ref<vm::Image> img_cuo;
  /// The rocket on the ground, hidden when it takes off.
  vm::Ref<vm::Image> w1;
  /// The smoke left behind.
  vm::Ref<vm::Image> w2;
  /// The flying rocket; it rises into the sky.
  vm::Ref<vm::Image> w3;

  void initData() override;
  /// A press restarts the two seconds.
  void startDragYun();
  /// A release stops the countdown.
  void endDragYun();
  void update() override;

  /// Seconds a press must be held.
  static constexpr float kHoldSeconds = 2;
  /// Where the rocket flies to (anchored y) and how long it takes.
  static constexpr float kSkyY = 350;
  static constexpr float kFlySeconds = 2;

 private:
  void launch();

  bool isStart = true;
  bool isDown = false;
  float time = kHoldSeconds;
};
