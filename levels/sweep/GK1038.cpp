/*
 * Wears dirt off several cups as the pointer is dragged. initData() collects each cup's dirt
 * images and gives each a number of rubs, with their sum in chaAry; moveDragYun() then passes the
 * pointer to rub(), which lowers both counts together, and calls clean() when a cup's sum runs
 * out. An active sparkle marks a cup as done and takes it out of later moves.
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
  spots.resize(imgAry.size());
  for (size_t i = 0; i < imgAry.size(); ++i) {
    vm::Image* cup = imgAry[i].get();
    if (!cup) continue;
    DragRules::setChildMark(cup->node(), false);
    vm::Node* dirt = cup->node()->find("Dirt");
    if (!dirt) continue;
    for (const auto& child : dirt->children())
      if (auto* image = child->getComponent<vm::Image>()) spots[i].push_back({image});
    // The cup's rubs are shared out over its spots: it is clean when every spot is gone.
    int n = static_cast<int>(spots[i].size());
    int total = 0;
    for (int k = 0; k < n; ++k) {
      // For 25 rubs over 3 spots the shares are 9, 8 and 8. With 30 spots the minimum of 1 applies
      // and the sum becomes 30, which is why the total is stored instead of kRubs.
      int share = std::max(kRubs / n + (k < kRubs % n ? 1 : 0), 1);
      spots[i][k].rubs = spots[i][k].of = share;
      total += share;
    }
    if (i < chaAry.size()) chaAry[i] = total;
  }
}

void GK1038::moveDragYun(vm::Node*) {
  vm::Vec2 p = vm::Input::mousePosition();
  size_t count = std::min({imgAry.size(), chaAry.size(), spots.size()});
  for (size_t i = 0; i < count; ++i) {
    vm::Image* cup = imgAry[i].get();
    vm::Node* sparkle = cup ? DragRules::childMark(cup->node()) : nullptr;
    if (!cup || (sparkle && sparkle->activeSelf())) continue;
    for (Spot& spot : spots[i]) rub(i, spot, p);
    if (chaAry[i] < 1) clean(i);
  }
}

void GK1038::rub(size_t i, Spot& spot, vm::Vec2 p) {
  vm::Image* image = spot.image.get();
  if (!image || spot.rubs < 1) return;
  vm::Node* node = image->node();
  vm::Rect r = node->worldBounds();
  // Converts the reach from layout to world units: a spot 50 wide drawn 100 wide gets 14 * 100 /
  // 50 = 28. A zero width would divide by zero, so it gets no margin.
  float reach = node->size().x > 0 ? kFingerReach * r.w / node->size().x : 0;
  if (p.x < r.x - reach || p.x > r.x + r.w + reach || p.y < r.y - reach || p.y > r.y + r.h + reach)
    return;
  --spot.rubs;
  --chaAry[i];
  image->setAlpha(static_cast<float>(spot.rubs) / static_cast<float>(spot.of));
}

void GK1038::clean(size_t i) {
  vm::Image* cup = imgAry[i].get();
  if (!cup) return;
  DragRules::setChildMark(cup->node(), true);
  LevelTool::setSprite(cup, picturePath("beizi"));
  ++beiCount;
  if (beiCount > kCups - 1) {
    DragRules::showMark(img_cuo.get());
    postSuccess();
  }
}
