#include "levels/drop/GK1042.h"

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1042) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1042::img_cuo);
  t.field("img_dan1", &GK1042::img_dan1);
  t.field("img_dan2", &GK1042::img_dan2);
  t.field("img_dan3", &GK1042::img_dan3);
  t.field("img_gz", &GK1042::img_gz);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1042::endDragYun);
}

void GK1042::initData() { DragRules::hideMark(img_cuo.get()); }

void GK1042::endDragYun(vm::Node* tran) {
  vm::Image* egg = img_dan1.get();
  vm::Image* region = img_gz.get();
  if (!egg || !region || tran != egg->node()) return;
  vm::Vec2 p = DragRules::anchored(egg->node());
  vm::Vec2 t = DragRules::anchored(region->node());
  // Leaving to the right or downwards does not count.
  bool outLeft = p.x + kEggHalf.x < t.x - kRegionHalf.x;
  bool outAbove = p.y - kEggHalf.y > t.y + kRegionHalf.y;
  if (!outLeft && !outAbove) return;
  DragRules::showMark(img_cuo.get());
  LevelTool::setSprite(egg, picturePath("dan2"));
  postSuccess();
}
