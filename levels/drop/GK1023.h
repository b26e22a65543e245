#pragma once
#include "levels/LevelScript.h"
#include "ui/GameButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1023: the cat cannot catch the mouse that hides in its hole; put the cheese at the
/// hole and the mouse comes out.
class GK1023 : public LevelScript {
 public:
  /// The cat.
  vm::Ref<GameButton> btn_mao;
  /// The target (the mouse hole); children "Image" and "Image2" are shown on success.
  vm::Ref<GameButton> btn_zt;
  /// The dragged piece (the cheese).
  vm::Ref<GameButton> btn_gt;
  /// The mouse, hidden until it comes out.
  vm::Ref<vm::Image> img_haozi;

  void initData() override;
  /// A drop of btn_gt counts within x ±150, y (-70, +120) of btn_zt.
  void endDragYun(vm::Node* tran);

  /// The drop box around btn_zt: taller above the target than below it.
  static constexpr float kRangeX = 150;
  static constexpr float kBelow = 70;
  static constexpr float kAbove = 120;
  /// Where the mouse comes to (anchored) and how long it takes.
  static constexpr vm::Vec2 kMouseTo{-18, 8};
  static constexpr float kMouseSeconds = 0.3f;
};
