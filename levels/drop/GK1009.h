#pragma once
#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "velmora/Object.h"

/// Level 1009: the leaf needs green paint, and there is none; yellow and blue mix into it.
class GK1009 : public LevelScript {
 public:
  /// The three paint pots, all draggable.
  vm::Ref<AudioButton> btn_red;
  vm::Ref<AudioButton> btn_yellow;
  vm::Ref<AudioButton> btn_blue;

  void initData() override;
  /// Follows the pointer and draws the dragged pot above the others.
  void moveDragYun(vm::Node* tran);
  /// Solved when yellow and blue are within ±kMixRange of each other, whichever was dropped.
  void endDragYun(vm::Node* tran);

  static constexpr float kMixRange = 90;
  /// The sibling place that draws a pot above everything else of the level.
  static constexpr int kTopPlace = 5;
};
