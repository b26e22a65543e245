#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1048: ten seedlings need water, but only nine pots show; the tenth sprout hides under
/// the watering can. Sweeping the can's spout over a seedling waters it and it flowers.
class GK1048 : public LevelScript {
 public:
  /// The tick.
  vm::Ref<vm::Image> img_cuo;
  /// The ten spots (centred pivots, same anchors as the dragged can); their direct children
  /// (the flowers) show once watered.
  std::vector<vm::Ref<vm::Image>> imgAry;

  void initData() override;
  /// The pointer-follow rule, then the first spot not yet watered whose rectangle strictly
  /// holds the can's anchored position counts: at most one per move.
  void moveDragYun(vm::Node* tran);

  /// Spots needed.
  static constexpr int kSpots = 10;

 private:
  int succCount = 0;
  // Spots already counted; they take no further part (the list entry is spent).
  std::vector<bool> spent;
};
