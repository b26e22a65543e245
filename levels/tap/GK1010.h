#pragma once
#include "levels/LevelScript.h"
#include "velmora/Button.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1010, find the hidden spot: a tap anywhere else puts a fading cross where the finger
/// landed; the spot itself turns into a tick.
class GK1010 : public LevelScript {
 public:
  /// The right spot (a plain button with an image).
  vm::Ref<vm::Button> btn_succ;
  /// The area that catches every tap that misses the spot.
  vm::Ref<vm::Button> btn_click;
  /// The cross shown where a wrong tap landed; it has a fade group.
  vm::Ref<vm::Image> img_cha;

  void initData() override;

  /// Seconds the cross takes to fade out.
  static constexpr float kCrossFadeSeconds = 0.3f;
};
