#include "levels/drop/GK1036.h"

#include "levels/LevelHost.h"
#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/SortingOverride.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1036) {
  DropLevel::describe(t);
  t.field("img_gold", &GK1036::img_gold);
  t.field("img_wan", &GK1036::img_wan);
}

void GK1036::initData() {
  DropLevel::initData();
  vm::Image* gold = img_gold.get();
  LevelHost* screen = host();
  // Without the level screen (a level played on its own) the coin stays where the template put it.
  if (!gold || !screen) return;
  if (vm::Image* icon = screen->lendTopBarGold(*this))
    gold->node()->setWorldPosition(icon->node()->worldPosition());
}

// The released node is ignored because only the coin's own position matters.
bool GK1036::dropped(vm::Node*) const {
  vm::Image* gold = img_gold.get();
  vm::Image* bowl = img_wan.get();
  return gold && bowl &&
         DragRules::within(gold->node(), bowl->node(), DragRules::Box::around(kRangeX, kRangeY));
}

void GK1036::onSolved() { giveBackIcon(); }

void GK1036::onMoved(vm::Node*) {
  // The coin starts in the top bar's icon place and must draw above the bar there; drawn
  // above everything it would also cover the overlay and the pass dialog over the bowl.
  vm::Image* gold = img_gold.get();
  auto* above = gold ? gold->node()->getComponent<vm::SortingOverride>() : nullptr;
  if (above && above->enabled()) above->setEnabled(false);
}

void GK1036::onDestroy() { giveBackIcon(); }

void GK1036::giveBackIcon() {
  // Running this twice, once on success and again on destruction, is fine: the host ignores a
  // level that no longer holds the icon.
  if (LevelHost* screen = host()) screen->giveBackTopBarGold(*this);
}
