/*
 * Scatters the pieces from their homes and counts those dropped back. initData records the homes
 * and lays the pieces out at their start positions; endDragYun compares a released piece with the
 * home of the same index, so imgAry and posAry must stay in step.
 */
#include "levels/multidrag/GK1039.h"

#include <iterator>

#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1039) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1039::img_cuo);
  t.field("imgAry", &GK1039::imgAry);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1039::endDragYun);
}

void GK1039::initData() {
  DragRules::hideMark(img_cuo.get());
  for (size_t j = 0; j < imgAry.size(); ++j) {
    vm::Image* piece = imgAry[j].get();
    // Read before the piece is moved below, or its home would be lost; a missing piece still gets
    // an entry, which keeps the indexes aligned.
    posAry.push_back(piece ? DragRules::anchored(piece->node()) : vm::Vec2{});
    if (piece && 2 * j + 1 < std::size(kOldPos))
      piece->node()->setAnchoredPosition({kOldPos[2 * j], kOldPos[2 * j + 1]});
  }
}

void GK1039::endDragYun(vm::Node* tran) {
  for (size_t j = 0; j < imgAry.size() && j < posAry.size(); ++j) {
    vm::Image* piece = imgAry[j].get();
    if (!piece || piece->node() != tran) continue;
    if (!DragRules::within(DragRules::anchored(tran), posAry[j], kSnapBox)) return;
    tran->setAnchoredPosition(posAry[j]);
    // A placed piece must not be dropped again, or it would be counted twice.
    DragRules::setPickable(tran, false);
    land(tran);
    if (++sCount < kEnough) return;
    DragRules::showMark(img_cuo.get());
    postSuccess();
    return;
  }
}

void GK1039::land(vm::Node* toy) {
  // A toy that found its place pops in and settles, so a right drop reads at once.
  toy->setLocalScale({kLandScale, kLandScale});
  vm::Tweens::scale(toy, 1, kLandSeconds).ease(vm::Ease::OutBack);
}
