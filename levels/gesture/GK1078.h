#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1078: the light is red and the duckling wants to cross. The light turns green after
/// two seconds without letting go, counted from the start of the level: wait, or hold the
/// duckling back; every release stops the wait until the next press starts it again.
class GK1078 : public LevelScript {
 public:
  /// The tick, shown with the green light.
  vm::Ref<vm::Image> img_cuo;
  /// The traffic light.
  vm::Ref<vm::Image> img_pic;

  void initData() override;
  /// A press restarts the two seconds.
  void startDragYun();
  /// A release stops the countdown.
  void endDragYun();
  void update() override;

  /// Seconds to wait without letting go.
  static constexpr float kWaitSeconds = 2;

 private:
  bool isStart = true;
  // True from the start: the wait runs before any touch.
  bool isDown = true;
  float time = kWaitSeconds;
};
