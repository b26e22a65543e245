#include "levels/drop/GK1036.h"

#include "levels/LevelHost.h"
#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1036) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1036::img_cuo);
  t.field("img_gold", &GK1036::img_gold);
  t.field("img_wan", &GK1036::img_wan);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1036::endDragYun);
}

void GK1036::initData() {
  DragRules::hideMark(img_cuo.get());
  vm::Image* gold = img_gold.get();
  LevelHost* screen = host();
  // Without the level screen (a level played on its own) the coin stays where the template put it.
  if (!gold || !screen) return;
  if (vm::Image* icon = screen->lendTopBarGold(*this))
    gold->node()->setWorldPosition(icon->node()->worldPosition());
}

void GK1036::endDragYun(vm::Node*) {
  vm::Image* gold = img_gold.get();
  vm::Image* bowl = img_wan.get();
  if (!gold || !bowl) return;
  if (!DragRules::within(gold->node(), bowl->node(), DragRules::Box::around(kRangeX, kRangeY)))
    return;
  DragRules::showMark(img_cuo.get());
  giveBackIcon();
  postSuccess();
}

void GK1036::onDestroy() { giveBackIcon(); }

void GK1036::giveBackIcon() {
  if (LevelHost* screen = host()) screen->giveBackTopBarGold(*this);
}
