#pragma once
#include "levels/LevelScript.h"
#include "levels/input/DragRules.h"
#include "ui/GameButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1018: a hungry dog and a bone buried in a mound of earth. The shovel digs the mound
/// away, but the bone can be pulled out and given to the dog's mouth straight away.
class GK1018 : public LevelScript {
 public:
  /// The mound of earth.
  vm::Ref<vm::Image> img_bao;
  /// The shovel (dragged).
  vm::Ref<GameButton> btn_chan;
  /// The bone (dragged).
  vm::Ref<GameButton> btn_gu;
  /// The dog; its child "Image" is the bone in its mouth.
  vm::Ref<vm::Image> img_gou;

  void initData() override;
  /// The shovel digs within ±90, ±50 of the mound; the bone is eaten strictly to the right of
  /// the dog's centre (its mouth), up to 90 across and ±50 high.
  void endDragYun(vm::Node* tran);

  static constexpr DragRules::Box kDig = DragRules::Box::around(90, 50);
  static constexpr DragRules::Box kMouth{0, 90, 50, 50};

 private:
  void digMound();
};
