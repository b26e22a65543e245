#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

/// Level 1041: the hourglass has run out; hold the phone upside down and the sand runs again.
/// Every frame with the phone's y reading above 0.5, when the frame before read so too, drains
/// another fiftieth of the sand: the one-frame jolt of a shake is not holding it upside down.
class GK1041 : public LevelScript {
 public:
  /// The running sand, shown once draining starts.
  vm::Ref<vm::Image> img_cuo;
  /// The figure that waits; its picture changes when the sand is through.
  vm::Ref<vm::Image> img_role;
  /// The sand that drains: its vertical scale is the fraction left.
  vm::Ref<vm::Node> tran_yan;
  /// The hourglass itself (the level never changes it).
  vm::Ref<vm::Image> img_yanl;

  /// Draining still goes on.
  bool isStart = true;
  /// The fraction of sand left.
  float s = 1;
  /// The previous frame read upside down.
  bool wasUpsideDown = false;

  void initData() override;
  void update() override;
  LevelMotion motionUse() const override { return LevelMotion::Flip; }

  /// The y reading (g) above which the phone counts as upside down.
  static constexpr float kUpsideDown = 0.5f;
  /// What one such frame drains.
  static constexpr float kDrain = 0.02f;
};
