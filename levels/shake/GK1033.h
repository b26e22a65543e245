#pragma once
#include "levels/input/ShakeLevel.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1033: a pigeon sits on the swing and will not leave. The bread can be dragged about
/// but changes nothing; a gentle shake sets the swing going and the pigeon flies off.
class GK1033 : public ShakeLevel {
 public:
  /// The pigeon; it flies up out of the picture.
  vm::Ref<vm::Image> img_gz;
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;
  /// The swing hanging still, and swinging.
  vm::Ref<vm::Image> img_qs1;
  vm::Ref<vm::Image> img_qs2;

  /// A gentler shake than the other levels need, in g.
  static constexpr float kDistance = 0.3f;
  /// Where the pigeon flies to (anchored y) and how long it takes.
  static constexpr float kFlyToY = 1000;
  static constexpr float kFlySeconds = 1.0f;

  GK1033() : ShakeLevel(kDistance) {}
  void initData() override;

 protected:
  bool waitsForShake() const override { return markHidden(img_cuo.get()); }
  void onShake() override;
};
