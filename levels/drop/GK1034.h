#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1034: the kitten cannot sleep while the sun is up; pull the sun down behind the hills.
class GK1034 : public LevelScript {
 public:
  /// The shown mark (night falls).
  vm::Ref<vm::Image> img_cuo;
  /// The kitten; the drop is compared with its height.
  vm::Ref<vm::Image> img_cat;

  void initData() override;
  /// Solved when the dropped node's anchored y is more than kDepth below the kitten's (x free).
  void endDragYun(vm::Node* tran);

  static constexpr float kDepth = 120;
};
