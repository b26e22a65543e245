/*
 * Moves the dragged node, then tests its position against the spots in list order and marks the
 * first fresh one it lies in. The spent flags keep a spot from counting twice, so the total
 * reaches kSpots only through different spots.
 */
#include "levels/sweep/GK1048.h"

#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1048) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1048::img_cuo);
  t.field("imgAry", &GK1048::imgAry);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &GK1048::moveDragYun);
  t.method("endDragYun", &LevelScript::ignoreDrag);
}

namespace {

void showChildren(vm::Node* node, bool visible) {
  for (const auto& child : node->children()) child->setActive(visible);
}

}  // namespace

void GK1048::initData() {
  DragRules::hideMark(img_cuo.get());
  // Sized to the list, because moveDragYun() indexes spent by spot.
  spent.assign(imgAry.size(), false);
  for (auto& ref : imgAry)
    if (vm::Image* spot = ref.get()) showChildren(spot->node(), false);
}

void GK1048::moveDragYun(vm::Node* tran) {
  if (!tran) return;
  DragRules::follow(tran);
  vm::Vec2 p = DragRules::anchored(tran);
  for (size_t i = 0; i < imgAry.size(); ++i) {
    vm::Image* spot = imgAry[i].get();
    if (spent[i] || !spot) continue;
    // A centred pivot makes half the size the reach each way: an 80 by 60 spot reaches 40 and 30.
    vm::Vec2 half = spot->node()->sizeDelta() * 0.5f;
    if (!DragRules::within(p, DragRules::anchored(spot->node()),
                           DragRules::Box::around(half.x, half.y)))
      continue;
    ++succCount;
    showChildren(spot->node(), true);
    spent[i] = true;
    if (succCount == kSpots) {
      DragRules::showMark(img_cuo.get());
      postSuccess();
    }
    // Where spots overlap, the next one has to wait for another move.
    return;
  }
}
