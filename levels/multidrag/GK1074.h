#pragma once
#include "levels/LevelScript.h"
#include "velmora/Button.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1074: the tap gives no water while a rock sits on the hose. Roll the rock off its
/// spot, then turn the tap.
class GK1074 : public LevelScript {
 public:
  /// The shown mark (the water reaching the flower).
  vm::Ref<vm::Image> img_cuo;
  /// The tap.
  vm::Ref<vm::Button> btn_an;

  void initData() override;
  /// A drop strictly within ±10 of the home spot snaps the node home; anywhere else leaves it
  /// away from home.
  void endDragYun(vm::Node* tran);

  /// The dragged node's home spot (anchored) and how near a drop must come to snap back.
  static constexpr vm::Vec2 kHome{56, 237};
  static constexpr float kSnap = 10;

 private:
  void onTap();
  /// The dragged node is away from its home spot.
  bool isDrag = false;
};
