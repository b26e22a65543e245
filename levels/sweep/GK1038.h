#pragma once
#include <limits>
#include <vector>

#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1038: three dirty cups; rubbing over them with the finger cleans them. Every move
/// widens the box the finger has swept, and each cup inside it takes 25 rubs.
class GK1038 : public LevelScript {
 public:
  /// The tick.
  vm::Ref<vm::Image> img_cuo;
  /// The three cups; the child "Image" (a sparkle) shows when one is clean.
  std::vector<vm::Ref<vm::Image>> imgAry;

  void initData() override;
  /// Rubs: widens the swept box to the pointer and counts one rub for every cup inside it.
  /// No node moves.
  void moveDragYun(vm::Node* tran);

  /// Rubs each cup needs.
  static constexpr int kRubs = 25;
  /// Cups that must be clean.
  static constexpr int kCups = 3;

 private:
  // The box starts empty, so the first pointer position alone defines it whatever the
  // screen's size.
  vm::Vec2 minP{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  vm::Vec2 maxP{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  std::vector<int> chaAry = std::vector<int>(kCups, kRubs);
  int beiCount = 0;
};
