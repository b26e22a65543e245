#pragma once
#include "levels/input/ShakeLevel.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1046: a tortoise lies on its back and cannot turn over. Pushing it does nothing; a
/// shake of the phone flips it onto its feet.
class GK1046 : public ShakeLevel {
 public:
  /// The tortoise on its back (shown at the start).
  vm::Ref<vm::Image> img_gui1;
  /// The tortoise on its feet (shown after the shake).
  vm::Ref<vm::Image> img_gui2;
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;

  void initData() override;

 protected:
  void onShake() override;
};
