#pragma once
#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1008: a star fell on the grass; put it back into the gap of the constellation. It
/// cannot sink below the ground.
class GK1008 : public LevelScript {
 public:
  /// The dragged piece.
  vm::Ref<AudioButton> btn_arrow;
  /// The success picture, faded in through its CanvasGroup.
  vm::Ref<vm::Image> img_cuo;
  /// Where the piece belongs.
  vm::Ref<vm::Node> tran_pos;
  /// The floor: the piece stays at least kFloorHeight above it.
  vm::Ref<vm::Node> img_lan;

  void initData() override;
  /// Follows the pointer, held above the floor.
  void moveDragYun(vm::Node* tran);
  /// Solved when the piece is within ±kTolerance of tran_pos on both axes (strict).
  void endDragYun();

  /// Lowest anchored y above the floor node's anchored y.
  static constexpr float kFloorHeight = 63;
  static constexpr float kTolerance = 20;
};
