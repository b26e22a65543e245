#include "levels/drop/GK1047.h"

#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1047) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1047::img_cuo);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1047::endDragYun);
}

void GK1047::initData() { DragRules::hideMark(img_cuo.get()); }

void GK1047::endDragYun(vm::Node* tran) {
  if (!tran) return;
  vm::Vec2 p = DragRules::anchored(tran);
  if (!(p.x > kExitX && kExitBottom < p.y && p.y < kExitTop)) return;
  DragRules::showMark(img_cuo.get());
  postSuccess();
}
