#pragma once
#include "levels/input/ShakeLevel.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1025: make both dice show six. Fingers cannot turn a die; shaking the phone rolls
/// them, and they come up six and six.
class GK1025 : public ShakeLevel {
 public:
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;
  /// The two dice.
  vm::Ref<vm::Image> img_s1;
  vm::Ref<vm::Image> img_s2;

  void initData() override;

 protected:
  bool waitsForShake() const override { return markHidden(img_cuo.get()); }
  void onShake() override;
};
