#pragma once
#include "levels/LevelScript.h"
#include "ui/GameButton.h"
#include "ui/effects/UIEffect.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1056: make a soda bottle spray. The opener is no use; a bottle shaken twice pops by
/// itself, one shake each on two bottles does not.
class GK1056 : public LevelScript {
 public:
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;
  /// The two bottles' frame players (frame 0 still, 1 shaken, 2 spraying).
  vm::Ref<UIEffect> pzi1;
  vm::Ref<UIEffect> pzi2;
  /// The two bottles' buttons.
  vm::Ref<GameButton> btn_pzi1;
  vm::Ref<GameButton> btn_pzi2;

  void initData() override;
  /// Drags only move a picture.
  void startDragYun(vm::Node*) {}
  void endDragYun(vm::Node*) {}

  /// Clicks on one bottle that solve.
  static constexpr int kShakes = 2;

 private:
  void shake(int& count, UIEffect* bottle);
  int p1_count = 0;
  int p2_count = 0;
};
