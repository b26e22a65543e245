/*
 * Solves on the first drag step that finds the neck hidden, using the neck's active state as the
 * only record of progress.
 */
#include "levels/drop/GK1049.h"

#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1049) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1049::img_cuo);
  t.field("img_bozi", &GK1049::img_bozi);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &GK1049::moveDragYun);
  t.method("endDragYun", &GK1049::endDragYun);
}

void GK1049::initData() {
  DragRules::hideMark(img_cuo.get());
  // The neck must start hidden: moveDragYun returns at once when it is active, so the level could
  // not be solved.
  if (vm::Image* neck = img_bozi.get()) DragRules::setVisible(neck->node(), false);
}

void GK1049::moveDragYun(vm::Node* tran) {
  vm::Image* neck = img_bozi.get();
  // The shown neck is what makes this one-shot.
  if (!tran || !neck || neck->node()->activeSelf()) return;
  neck->node()->setActive(true);
  tran->setAnchoredPosition(kHeadAt);
  DragRules::showMark(img_cuo.get());
  postSuccess();
}
