#pragma once
#include "levels/LevelScript.h"
#include "ui/GameButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1013: the alarm flashes and the switch is hidden behind the picture on the wall;
/// move the picture, press the switch.
class GK1013 : public LevelScript {
 public:
  /// The switch; a click solves.
  vm::Ref<GameButton> btn_guan;
  /// The lamp: its picture shows it off once solved.
  vm::Ref<vm::Image> img_state;
  /// The flashing light, blinking until solved.
  vm::Ref<vm::Image> img_shan;

  void initData() override;
  /// Nothing is judged on release.
  void endDragYun(vm::Node*) {}

  /// Seconds of each half of the blink.
  static constexpr float kBlinkSeconds = 0.5f;
};
