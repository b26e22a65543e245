#pragma once
#include "levels/input/ShakeLevel.h"
#include "ui/GameButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1044: find the kitten. It sleeps inside the box, so tapping the box does nothing;
/// a shake wakes it, it peeps out, and a tap on it finds it. The ball of wool only rolls.
class GK1044 : public ShakeLevel {
 public:
  /// The box; it carries a GameButton and shows the kitten after the shake.
  vm::Ref<vm::Image> img_hz;
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;

  void initData() override;

 protected:
  void onShake() override;

 private:
  void onClickBox();
};
