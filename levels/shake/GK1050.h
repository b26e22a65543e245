#pragma once
#include "levels/input/ShakeLevel.h"
#include "velmora/Button.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1050: take the star out of the block house. The house has no door, so tapping it
/// does nothing; a shake knocks it down, and a tap on the heap picks up the star.
class GK1050 : public ShakeLevel {
 public:
  /// The block house; it shows the fallen heap after the shake.
  vm::Ref<vm::Image> img_fz;
  /// The tap over the house.
  vm::Ref<vm::Button> btn_fz;
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;

  void initData() override;

 protected:
  void onShake() override;

 private:
  void onClickHouse();
};
