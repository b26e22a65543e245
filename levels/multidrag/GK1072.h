#pragma once
#include "levels/LevelScript.h"
#include "levels/input/DragRules.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1072: three kittens keep the baby awake. Their food bowl put down on their mat makes
/// them run over to eat, and the baby falls asleep. A bowl put anywhere else goes back to the
/// table; once the kittens are eating the bowl stays where it is.
class GK1072 : public LevelScript {
 public:
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;
  /// Mother at ease and the baby crying (img_mm hidden at the start).
  vm::Ref<vm::Image> img_mm;
  vm::Ref<vm::Image> img_bb;
  /// Mother upset and the baby asleep (img_bb2 hidden at the start).
  vm::Ref<vm::Image> img_mm2;
  vm::Ref<vm::Image> img_bb2;
  /// The three kittens.
  vm::Ref<vm::Image> img_c1;
  vm::Ref<vm::Image> img_c2;
  vm::Ref<vm::Image> img_c3;
  /// The food bowl (dragged).
  vm::Ref<vm::Image> img_fa;

  void initData() override;
  /// The bowl follows the finger until the level is solved.
  void moveDragYun(vm::Node* tran);
  /// A drop strictly inside the mat solves; any other drop puts the scene back as it started.
  void endDragYun(vm::Node* tran);

  /// The kittens' mat: x (60, 300), y (-314, -74), strict.
  static constexpr vm::Vec2 kMatCentre{180, -194};
  static constexpr DragRules::Box kMatBox = DragRules::Box::around(120);
  /// The bowl on the table, and on the mat.
  static constexpr vm::Vec2 kTable{-129, 263};
  static constexpr vm::Vec2 kMat{207, -143};
  /// Where the kittens run to (local positions) and how long it takes.
  static constexpr vm::Vec2 kKittensTo[3] = {{296, -230}, {64, -300}, {200, -345}};
  static constexpr float kRunSeconds = 1.5f;

 private:
  /// Shows mother and baby upset (false) or at ease (true).
  void setAtEase(bool atEase);
  /// Solved: dragging stops.
  bool isDrag = false;
};
