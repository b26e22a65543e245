/*
 * Moves a piece with the pointer, holds it above a floor and compares it with a goal position on
 * release. The floor is applied during the drag, so endDragYun judges a position that has already
 * been limited.
 */
#include "levels/drop/GK1008.h"

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1008) {
  t.base("LevelScript");
  t.field("btn_arrow", &GK1008::btn_arrow);
  t.field("img_cuo", &GK1008::img_cuo);
  t.field("tran_pos", &GK1008::tran_pos);
  t.field("img_lan", &GK1008::img_lan);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &GK1008::moveDragYun);
  t.method("endDragYun", &GK1008::endDragYun);
}

void GK1008::initData() {
  if (vm::Image* mark = img_cuo.get()) LevelTool::setAlpha(mark->node(), 0);
  if (AudioButton* arrow = btn_arrow.get()) arrow->setIsPlay(false);
}

void GK1008::moveDragYun(vm::Node* tran) {
  DragRules::follow(tran);
  // The clamp must follow the move, which would otherwise undo it. With the floor node at y =
  // -300, the lowest allowed y is -237.
  DragRules::clampAboveFloor(tran, DragRules::anchored(img_lan.get()).y + kFloorHeight);
}

void GK1008::endDragYun() {
  AudioButton* arrow = btn_arrow.get();
  // The tolerance applies to each axis by itself: offsets of 15 and 19 pass, 15 and 25 do not.
  if (!arrow ||
      !DragRules::within(arrow->node(), tran_pos.get(), DragRules::Box::around(kTolerance)))
    return;
  if (vm::Image* mark = img_cuo.get()) LevelTool::setAlpha(mark->node(), 1);
  postSuccess();
}
