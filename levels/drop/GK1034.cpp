#include "levels/drop/GK1034.h"

#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1034) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1034::img_cuo);
  t.field("img_cat", &GK1034::img_cat);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1034::endDragYun);
}

void GK1034::initData() { DragRules::hideMark(img_cuo.get()); }

void GK1034::endDragYun(vm::Node* tran) {
  vm::Image* cat = img_cat.get();
  if (!tran || !cat) return;
  if (DragRules::anchored(tran).y >= DragRules::anchored(cat->node()).y - kDepth) return;
  DragRules::showMark(img_cuo.get());
  postSuccess();
}
