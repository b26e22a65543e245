/*
 * Counts drag moves as rubs on each cup inside the box swept by the pointer, and posts success
 * when the last cup is clean. The box only grows and is kept between drags, so a cup once inside
 * it gains a rub from any later move, wherever the pointer is.
 */
#include "levels/sweep/GK1038.h"

#include <algorithm>

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Input.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1038) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1038::img_cuo);
  t.field("imgAry", &GK1038::imgAry);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &GK1038::moveDragYun);
  t.method("endDragYun", &LevelScript::ignoreDrag);
}

void GK1038::initData() {
  DragRules::hideMark(img_cuo.get());
  for (auto& ref : imgAry)
    if (vm::Image* cup = ref.get()) DragRules::setChildMark(cup->node(), false);
}

void GK1038::moveDragYun(vm::Node*) {
  vm::Vec2 p = vm::Input::mousePosition();
  minP = {std::min(minP.x, p.x), std::min(minP.y, p.y)};
  maxP = {std::max(maxP.x, p.x), std::max(maxP.y, p.y)};
  // chaAry holds kCups counters, so the shorter list sets the limit.
  size_t count = std::min(imgAry.size(), chaAry.size());
  for (size_t i = 0; i < count; ++i) {
    vm::Image* cup = imgAry[i].get();
    if (!cup) continue;
    vm::Node* sparkle = DragRules::childMark(cup->node());
    if (chaAry[i] < 1 || (sparkle && sparkle->activeSelf())) continue;
    vm::Vec2 at = cup->node()->worldPosition();
    // Strict on all sides: a first position or a perfectly level stroke makes a box without area,
    // which holds no cup.
    if (!(minP.x < at.x && at.x < maxP.x && minP.y < at.y && at.y < maxP.y)) continue;
    // From 25, the 24th rub leaves 1 and goes on; the 25th leaves 0 and cleans the cup.
    if (--chaAry[i] >= 1) continue;
    DragRules::setChildMark(cup->node(), true);
    LevelTool::setSprite(cup, picturePath("beizi"));
    ++beiCount;
    if (beiCount > kCups - 1) {
      DragRules::showMark(img_cuo.get());
      postSuccess();
    }
  }
}
