#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1032: lead the lamb to the bus while the wolves close in. Nothing moves before the
/// first press; then every wolf takes one layout unit per frame straight at the lamb. A catch
/// shows a cross on the lamb and, half a second later, puts everyone back; a release at the bus
/// door solves.
class GK1032 : public LevelScript {
 public:
  /// The wolves, at most five.
  std::vector<vm::Ref<vm::Image>> guaiAry;
  /// The lamb, dragged; its child "Image" is img_cuo.
  vm::Ref<vm::Image> img_role;
  /// The bus: the goal.
  vm::Ref<vm::Image> img_che;
  /// The mark on the lamb (its child "Image"): a cross when caught, a tick when safe.
  vm::Ref<vm::Image> img_cuo;

  void initData() override;
  /// A press starts the chase.
  void startDragFunc(vm::Node* tran);
  /// While the chase runs: the pointer-follow rule, clamped to ±300 × ±410.
  void moveDragYun(vm::Node* tran);
  /// A release at the bus solves.
  void endDragFunc(vm::Node* tran);
  void update() override;

  /// How far the lamb may go (anchored).
  static constexpr float kMaxX = 300;
  static constexpr float kMaxY = 410;
  /// A wolf catches the lamb within ±60 × ±95 of itself.
  static constexpr float kCatchX = 60;
  static constexpr float kCatchY = 95;
  /// The lamb is safe within ±100 × ±60 of the bus.
  static constexpr float kGoalX = 100;
  static constexpr float kGoalY = 60;
  /// Seconds the cross shows before everyone goes back.
  static constexpr float kResetSeconds = 0.5f;
  /// Wolves a level may have.
  static constexpr int kMaxChasers = 5;

 private:
  void caught();
  void reset();

  vm::Vec2 rolePos2;
  std::vector<vm::Vec2> guaiPosAry = std::vector<vm::Vec2>(kMaxChasers);
  bool isStart = false;
};
