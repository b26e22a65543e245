#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "ui/LongTapButton.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1022: walk the little mouse to the cheese with four direction buttons (tap for one
/// step, hold to keep going).
class GK1022 : public LevelScript {
 public:
  /// The piece that moves; its child "Image" shows when it reaches the target.
  vm::Ref<vm::Image> img_shu;
  /// The target, under the same parent as the piece.
  vm::Ref<vm::Image> img_nai;
  /// The direction buttons: down, left, right, up.
  std::vector<vm::Ref<LongTapButton>> btnAry;

  /// Step of one move, in anchored units.
  float sp = 10;

  void initData() override;

  /// The piece covers the target when it is less than this far off in both axes.
  static constexpr float kCover = 25;

 private:
  void move(vm::Vec2 step);
};
