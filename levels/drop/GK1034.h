#pragma once
#include "levels/drop/DropLevel.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1034: the kitten cannot sleep while the sun is up; pull the sun down behind the hills.
class GK1034 : public DropLevel {
 public:
  /// The kitten; the drop is compared with its height.
  vm::Ref<vm::Image> img_cat;

  static constexpr float kDepth = 120;

 protected:
  /// Solved when the dropped node's anchored y is more than kDepth below the kitten's (x free).
  bool dropped(vm::Node* tran) const override;
};
