/*
 * Runs a race that can be repeated until the third car has been changed. A drop on that car sets
 * isBian, which stays set; startRace reads it for the speed and thirdCarArrived reads it again for
 * the result. isStart blocks the button from the start of a race until lineUp clears it, so a lost
 * race can be run again and a won one can't.
 */
#include "levels/multidrag/GK1045.h"

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1045) {
  t.base("LevelScript");
  t.field("img_che1", &GK1045::img_che1);
  t.field("img_che2", &GK1045::img_che2);
  t.field("img_che3", &GK1045::img_che3);
  t.field("img_cuo", &GK1045::img_cuo);
  t.field("btn_start", &GK1045::btn_start);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1045::endDragYun);
}

void GK1045::initData() {
  DragRules::hideMark(img_cuo.get());
  onClick(btn_start.get(), [this] { startRace(); });
}

void GK1045::endDragYun(vm::Node* tran) {
  vm::Image* third = img_che3.get();
  if (!tran || !third || !DragRules::within(tran, third->node(), kOnCar)) return;
  isBian = true;
  LevelTool::setSprite(third, picturePath("car"));
  DragRules::setVisible(tran, false);
}

void GK1045::startRace() {
  if (isStart) return;
  isStart = true;
  // From x -217 to 250 is 467 units in 2 s; a third car changed beforehand needs 1 s, and the
  // others are then at 16.5.
  for (vm::Image* car : {img_che1.get(), img_che2.get()})
    if (car) vm::Tweens::moveAnchoredX(car->node(), kFinishX, kRaceSeconds).ease(vm::Ease::Linear);
  vm::Image* third = img_che3.get();
  if (!third) return;
  // Whether the third car was changed counts when it arrives, not when the race starts.
  vm::Tweens::moveAnchoredX(third->node(), kFinishX, isBian ? kFastSeconds : kRaceSeconds)
      .ease(vm::Ease::Linear)
      .onComplete(whileAlive([this] { thirdCarArrived(); }));
}

void GK1045::thirdCarArrived() {
  vm::Image* mark = img_cuo.get();
  // A drop 1.5 s into a slow race still wins: the car keeps its 2 s run, but isBian is true when
  // it arrives.
  if (isBian) {
    DragRules::showMark(mark, LevelTool::kTick);
    postSuccess();
    // The others stop where they are: the race is over.
    for (vm::Image* car : {img_che1.get(), img_che2.get()})
      if (car) vm::Tweens::kill(car->node());
    return;
  }
  DragRules::showMark(mark, LevelTool::kCross);
  // isStart stays true while the cross shows, so pressing start in that second does nothing.
  delayToInvoke([this] { lineUp(); }, kResetSeconds);
}

void GK1045::lineUp() {
  vm::Image* cars[] = {img_che1.get(), img_che2.get(), img_che3.get()};
  for (int i = 0; i < 3; ++i)
    if (cars[i]) cars[i]->node()->setAnchoredPosition(kStart[i]);
  DragRules::hideMark(img_cuo.get());
  isStart = false;
}
