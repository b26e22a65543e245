#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "levels/input/DragRules.h"
#include "ui/GameButton.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1026: two friends stand apart, each holding out half a heart (a child "half").
/// Brought together, the halves become a heart between them and four small hearts fly out of
/// it and bob as if to float off; tapping all four fills the heart.
class GK1026 : public LevelScript {
 public:
  /// The two friends (dragged).
  vm::Ref<GameButton> btn_big1;
  vm::Ref<GameButton> btn_big2;
  /// The four small hearts that fly out.
  std::vector<vm::Ref<GameButton>> btn_sbigAry;
  /// The heart between them; its child "Image" shows when all small hearts are collected.
  vm::Ref<vm::Image> img_ax;

  void initData() override;
  /// The friends follow the finger until they have met.
  void moveDragYun(vm::Node* tran);
  /// They meet when strictly within ±200 of each other on both axes.
  void endDragYun(vm::Node* tran);

  static constexpr DragRules::Box kMeet = DragRules::Box::around(200);
  /// Seconds each small heart takes to fly out.
  static constexpr float kFlySeconds = 0.5f;
  /// A small heart that is out bobs this far up and back, each way in kBobSeconds.
  static constexpr float kBob = 14;
  static constexpr float kBobSeconds = 0.5f;
  /// Small hearts in the level.
  static constexpr int kSmall = 4;

 private:
  /// Sends small heart bigIndex out of the big heart, then the next one.
  void moveFunc();
  void collect(int j);
  int succCount = 0;
  bool isMove = true;
  int bigIndex = 0;
};
