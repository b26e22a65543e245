/*
 * Lets the button solve the level once the dragged node has been dropped away from its home spot.
 * endDragYun records the outcome of each drop in isDrag, and onTap reads it.
 */
#include "levels/multidrag/GK1074.h"

#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1074) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1074::img_cuo);
  t.field("btn_an", &GK1074::btn_an);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1074::endDragYun);
}

void GK1074::initData() {
  DragRules::hideMark(img_cuo.get());
  onClick(btn_an.get(), [this] { onTap(); });
}

void GK1074::endDragYun(vm::Node* tran) {
  if (!tran) return;
  // A drop at (65, 230) is 9 and 7 off and snaps home; one at (66, 237) is exactly 10 off and
  // counts as away.
  if (DragRules::within(DragRules::anchored(tran), kHome, DragRules::Box::around(kSnap))) {
    tran->setAnchoredPosition(kHome);
    isDrag = false;
    return;
  }
  isDrag = true;
}

void GK1074::onTap() {
  if (!isDrag) return;
  DragRules::showMark(img_cuo.get());
  postSuccess();
}
