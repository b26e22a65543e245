#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

/// Level 1019: someone asks for a black dog and every dog is white; pour the ink on one.
class GK1019 : public LevelScript {
 public:
  /// The targets, in the order the drop tries them.
  std::vector<vm::Ref<vm::Image>> imgAry;
  /// The request, hidden once solved.
  vm::Ref<vm::Text> txt_black;

  void initData() override;
  /// Solved when the dropped node lies within x ±kRangeX, y ±kRangeY of a target; only the
  /// first such target in list order changes.
  void endDragYun(vm::Node* tran);

  static constexpr float kRangeX = 90;
  static constexpr float kRangeY = 75;
};
