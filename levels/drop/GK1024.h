#pragma once
#include "levels/LevelScript.h"
#include "ui/GameButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1024: the boy proposes with a ring that has no stone; set the diamond on top of it.
class GK1024 : public LevelScript {
 public:
  /// The ring (target); children "Image" (the set stone) and "Image2" (its sparkle).
  vm::Ref<GameButton> btn_qq;
  /// The diamond (dragged).
  vm::Ref<GameButton> btn_zs;
  /// The heart that pops up.
  vm::Ref<vm::Image> img_xin;
  /// The boy; his child "Image" (a worried drop) goes away.
  vm::Ref<vm::Image> img_boy;
  vm::Ref<vm::Image> img_girl;

  void initData() override;
  /// A drop of btn_zs counts within x ±50 of btn_qq and strictly above it, by less than 120.
  void endDragYun(vm::Node* tran);

  static constexpr float kRangeX = 50;
  static constexpr float kAbove = 120;
  /// The heart grows from this scale to 1.
  static constexpr float kHeartStart = 0.1f;
  static constexpr float kHeartSeconds = 0.5f;
};
