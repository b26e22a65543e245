#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"
#include "velmora/Rigidbody2D.h"

/// Level 1061: leave only two balls on the table. A finger only slides a ball along the
/// table and cannot push it past the edge of the screen; tilting the phone turns the 2D
/// gravity with it, and the balls roll off. While it runs the level steers the world's
/// gravity from the accelerometer, the one engine setting a level changes; it gives the
/// gravity back as it found it when the sixth ball has gone and when it is left. The last two
/// then drop straight onto the table, and the level is solved once they lie still there, so
/// the pass shows two balls on the table and not two more on their way off.
class GK1061 : public LevelScript {
 public:
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;
  /// The eight balls' bodies, in the template's order.
  std::vector<vm::Ref<vm::Rigidbody2D>> qiuAry;

  /// The gravity still follows the phone (until solved).
  bool isStart = true;
  /// Balls still in play.
  int count = 8;

  /// Metres per second squared for one g of the reading.
  static constexpr float kGravityPerG = 10;
  /// Balls left in play when the level is solved.
  static constexpr int kLeft = 2;
  /// Below this speed (metres per second) a ball lies still.
  static constexpr float kStillSpeed = 0.05f;
  /// How long the last two must lie still before the level is solved.
  static constexpr float kStillSeconds = 0.3f;

  void initData() override;
  void update() override;
  LevelMotion motionUse() const override { return LevelMotion::Tilt; }
  /// Gives the gravity back when the level is left (home, skip, next level).
  void onDestroy() override;
  /// A ball slides only sideways.
  void moveDragYun(vm::Node* tran);

 private:
  void steer();
  void settle();
  void restoreGravity();
  void holdTheRest();
  // The gravity before the level steered it.
  vm::Vec2 gravityBefore_{0, 0};
  bool steering_ = false;
  // The sixth ball has gone; the last two are coming to rest.
  bool settling_ = false;
  // Seconds the last two have lain still.
  float stillFor_ = 0;
};
