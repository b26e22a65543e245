/*
 * Carries two pieces to two slots and solves when both have been snapped. Moving a piece updates
 * the rings under it; a release turns them off and tests both pieces against both slots, whichever
 * piece was let go. count and moveAry record the pieces that have landed, and reset clears them
 * together with the positions.
 */
#include "levels/multidrag/GK1058.h"

#include <algorithm>
#include <string>
#include <utility>

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1058) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1058::img_cuo);
  t.field("tranAry", &GK1058::tranAry);
  t.field("btn_reset", &GK1058::btn_reset);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &GK1058::moveDragYun);
  t.method("endDragYun", &GK1058::endDragYun);
}

void GK1058::initData() {
  // A missing piece still gets an entry, so reset can pair posAry with tranAry by index.
  for (auto& piece : tranAry) posAry.push_back(piece ? piece->worldPosition() : vm::Vec2{});
  DragRules::hideMark(img_cuo.get());
  onClick(btn_reset.get(), [this] { reset(); });
}

void GK1058::moveDragYun(vm::Node* tran) {
  DragRules::followWithOffset(tran, {0, kLift});
  lightRings(tran);
}

void GK1058::endDragYun() {
  lightRings(nullptr);
  snap(0, kSlotA);
  snap(1, kSlotB);
  snap(0, kSlotB);
  snap(1, kSlotA);
  if (count <= 1) return;
  DragRules::showMark(img_cuo.get());
  postSuccess();
}

void GK1058::snap(size_t index, vm::Vec2 slot) {
  if (index >= tranAry.size()) return;
  vm::Node* piece = tranAry[index].get();
  if (!piece || !DragRules::within(DragRules::anchored(piece), slot, kSlotBox)) return;
  // With slot A at (170, 85), a piece at (178, 80) is 8 and 5 off and snaps; at x 181 it is 11 off
  // and was turned away above.
  if (DragRules::anchored(piece) != slot) {
    // It lands: a pop, once, not for a bird that already sits there.
    piece->setAnchoredPosition(slot);
    piece->setLocalScale({kLandScale, kLandScale});
    vm::Tweens::scale(piece, 1, kLandSeconds).ease(vm::Ease::OutBack);
  }
  // A piece is tested again on later releases, so one that has been counted must not raise count a
  // second time.
  if (std::find(moveAry.begin(), moveAry.end(), piece) != moveAry.end()) return;
  moveAry.push_back(piece);
  ++count;
}

void GK1058::lightRings(const vm::Node* held) {
  const std::pair<const char*, vm::Vec2> rings[] = {{"ring_a", kSlotA}, {"ring_b", kSlotB}};
  for (const auto& [name, slot] : rings) {
    vm::Node* ring = node()->find(name);
    auto* image = ring ? ring->getComponent<vm::Image>() : nullptr;
    if (!image) continue;
    bool over = held && DragRules::within(DragRules::anchored(held), slot, kSlotBox);
    std::string want = picturePath(over ? "ring_on" : "ring");
    // This runs on each drag move, so the sprite is set only when the picture changes.
    if (image->sprite.path() != want) LevelTool::setSprite(image, want);
  }
}

void GK1058::reset() {
  for (size_t i = 0; i < tranAry.size() && i < posAry.size(); ++i)
    if (vm::Node* piece = tranAry[i].get()) piece->setWorldPosition(posAry[i]);
  // Both must go together: a piece left in moveAry would not be counted when it lands again.
  count = 0;
  moveAry.clear();
}
