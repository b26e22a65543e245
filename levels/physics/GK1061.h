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
/// gravity back as it found it when it is solved and when it is left.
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

  void initData() override;
  void update() override;
  /// Gives the gravity back when the level is left (home, skip, next level).
  void onDestroy() override;
  /// A ball slides only sideways.
  void moveDragYun(vm::Node* tran);

 private:
  void restoreGravity();
  void holdTheRest();
  // The gravity before the level steered it.
  vm::Vec2 gravityBefore_{0, 0};
  bool steering_ = false;
};
