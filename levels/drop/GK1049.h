#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1049: the giraffe cannot reach the leaves; pull its head and the neck grows. The
/// first drag step solves, once.
class GK1049 : public LevelScript {
 public:
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;
  /// The neck, hidden until the first drag step.
  vm::Ref<vm::Image> img_bozi;

  void initData() override;
  /// The first step shows the neck, puts the dragged node at kHeadAt and solves; later
  /// steps do nothing. The node does not follow the pointer.
  void moveDragYun(vm::Node* tran);
  /// Nothing is judged on release.
  void endDragYun(vm::Node*) {}

  /// Where the dragged node lands (anchored) when the neck appears.
  static constexpr vm::Vec2 kHeadAt{19, 0};
};
