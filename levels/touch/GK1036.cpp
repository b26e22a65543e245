#include "levels/touch/GK1036.h"

#include "home/GameView.h"
#include "levels/touch/DragRules.h"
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
  vm::Image* icon = GameView::img_sgold.get();
  vm::Image* gold = img_gold.get();
  // Without the home screen (a level played on its own) the coin stays where the template put it.
  if (!icon || !gold) return;
  gold->node()->setWorldPosition(icon->node()->worldPosition());
  icon->setEnabled(false);
  iconHolder_ = this;
}

void GK1036::endDragYun(vm::Node*) {
  vm::Image* gold = img_gold.get();
  vm::Image* bowl = img_wan.get();
  if (!gold || !bowl) return;
  if (!DragRules::within(gold->node(), bowl->node(), DragRules::Box::around(kRangeX, kRangeY)))
    return;
  DragRules::showMark(img_cuo.get());
  if (vm::Image* icon = GameView::img_sgold.get()) icon->setEnabled(true);
  postSuccess();
}

vm::Ref<GK1036> GK1036::iconHolder_;

void GK1036::onDestroy() {
  // A newer copy (the level screen reloads on its first show) may hold the icon by now.
  if (iconHolder_.get() != this) return;
  iconHolder_ = nullptr;
  if (vm::Image* icon = GameView::img_sgold.get()) icon->setEnabled(true);
}
