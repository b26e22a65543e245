#pragma once
#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1007: the arrow on the bow flies only when it is pulled back far enough to the left.
class GK1007 : public LevelScript {
 public:
  /// The arrow; it slides along x only.
  vm::Ref<AudioButton> btn_arrow;
  /// The success picture, faded in through its CanvasGroup.
  vm::Ref<vm::Image> img_cuo;

  void initData() override;
  /// x follows the pointer; y keeps its world value.
  void moveDragYun(vm::Node* tran);
  /// Solved when the arrow's anchored x is below kPullX.
  void endDragYun();

  /// How far left (anchored x) the arrow must be pulled.
  static constexpr float kPullX = -280;
};
