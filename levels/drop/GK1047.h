#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1047: a maze for the mouse; nobody said it has to walk it, so carry it straight to
/// the exit on the right.
class GK1047 : public LevelScript {
 public:
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;

  void initData() override;
  /// Solved when the dropped node's own anchored position is in the exit: x > kExitX and
  /// kExitBottom < y < kExitTop.
  void endDragYun(vm::Node* tran);

  static constexpr float kExitX = 250;
  static constexpr float kExitBottom = -35;
  static constexpr float kExitTop = 46;
};
