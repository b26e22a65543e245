/*
 * Solves the level when btn_gt is released inside a box around btn_zt. initData hides the parts
 * that the solution reveals, and endDragYun tests the drop, swaps the pictures and starts moving
 * img_haozi. Success is posted from that move's completion callback, so it comes after the
 * animation rather than at the drop.
 */
#include "levels/drop/GK1023.h"

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1023) {
  t.base("LevelScript");
  t.field("btn_mao", &GK1023::btn_mao);
  t.field("btn_zt", &GK1023::btn_zt);
  t.field("btn_gt", &GK1023::btn_gt);
  t.field("img_haozi", &GK1023::img_haozi);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1023::endDragYun);
}

void GK1023::initData() {
  if (GameButton* zt = btn_zt.get()) {
    DragRules::setChildMark(zt->node(), false, "Image");
    DragRules::setChildMark(zt->node(), false, "Image2");
  }
  if (vm::Image* haozi = img_haozi.get()) DragRules::setVisible(haozi->node(), false);
}

void GK1023::endDragYun(vm::Node* tran) {
  GameButton* gt = btn_gt.get();
  GameButton* zt = btn_zt.get();
  if (!gt || !zt || tran != gt->node()) return;
  // The box is uneven in y: a piece 100 above the target is inside, as kAbove is 120, while one
  // 100 below is outside, as kBelow is 70.
  if (!DragRules::within(gt->node(), zt->node(), {kRangeX, kRangeX, kBelow, kAbove})) return;
  gt->node()->setActive(false);
  DragRules::setChildMark(zt->node(), true, "Image");
  LevelTool::setSprite(zt->node()->getComponent<vm::Image>(), picturePath("zt"));
  if (GameButton* mao = btn_mao.get())
    LevelTool::setSprite(mao->node()->getComponent<vm::Image>(), picturePath("mao"));
  DragRules::setChildMark(zt->node(), true, "Image2");
  vm::Image* haozi = img_haozi.get();
  if (!haozi) return;
  haozi->node()->setActive(true);
  // The tween ends with the level copy, so a destroyed level never posts.
  vm::Tweens::moveAnchored(haozi->node(), kMouseTo, kMouseSeconds).onComplete(whileAlive([this] {
    postSuccess();
  }));
}
