/*
 * Turns a two-piece drag into a round of taps. While isMove holds, the friends can be dragged; the
 * drop that brings them close enough clears it, shows the big heart and starts moveFunc, which
 * calls itself from the end of a flight to send out the next small heart. Taps arrive separately
 * through collect, which counts them and posts the success.
 */
#include "levels/multidrag/GK1026.h"

#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1026) {
  t.base("LevelScript");
  t.field("btn_big1", &GK1026::btn_big1);
  t.field("btn_big2", &GK1026::btn_big2);
  t.field("btn_sbigAry", &GK1026::btn_sbigAry);
  t.field("img_ax", &GK1026::img_ax);
  t.method("moveDragYun", &GK1026::moveDragYun);
  t.method("endDragYun", &GK1026::endDragYun);
}

void GK1026::initData() {
  if (vm::Image* heart = img_ax.get()) {
    DragRules::setVisible(heart->node(), false);
    DragRules::setChildMark(heart->node(), false);
  }
  for (int j = 0; j < static_cast<int>(btn_sbigAry.size()); ++j) {
    GameButton* small = btn_sbigAry[j].get();
    if (!small) continue;
    DragRules::setVisible(small->node(), false);
    onClick(small, [this, j] { collect(j); });
  }
}

void GK1026::moveDragYun(vm::Node* tran) {
  if (isMove) DragRules::follow(tran);
}

void GK1026::endDragYun(vm::Node*) {
  GameButton* one = btn_big1.get();
  GameButton* two = btn_big2.get();
  vm::Image* heart = img_ax.get();
  if (!isMove || !one || !two || !heart) return;
  vm::Vec2 p = DragRules::anchored(one->node());
  vm::Vec2 q = DragRules::anchored(two->node());
  if (!DragRules::within(p, q, kMeet)) return;
  // The midpoint of the two: friends at (-50, 0) and (100, 40) are 150 and 40 apart, so they meet
  // and the heart goes to (25, 20).
  heart->node()->setAnchoredPosition((p + q) * 0.5f);
  heart->node()->setActive(true);
  // The two halves they held out are one heart now.
  DragRules::setVisible(one->node()->find("half"), false);
  DragRules::setVisible(two->node()->find("half"), false);
  isMove = false;
  moveFunc();
}

void GK1026::moveFunc() {
  if (bigIndex >= static_cast<int>(btn_sbigAry.size())) return;
  GameButton* small = btn_sbigAry[bigIndex].get();
  vm::Image* heart = img_ax.get();
  if (!small || !heart) return;
  vm::Node* node = small->node();
  node->setActive(true);
  // The small heart's own position is its landing spot, so it must be read before the heart is
  // moved onto the big one.
  vm::Vec2 to = node->anchoredPosition();
  node->setAnchoredPosition(heart->node()->anchoredPosition());
  vm::Tweens::moveAnchored(node, to, kFlySeconds).onComplete(whileAlive([this, node] {
    // Out, it keeps bobbing as if about to float off: a thing to catch.
    vm::Tweens::moveAnchoredY(node, kBob, kBobSeconds)
        .relative()
        .ease(vm::Ease::InOutSine)
        .loops(-1, vm::LoopType::Yoyo);
    // bigIndex becomes 1, 2, 3 and then 4, which ends the chain: four flights of 0.5 s, one after
    // another.
    if (++bigIndex <= kSmall - 1) moveFunc();
  }));
}

void GK1026::collect(int j) {
  if (j < 0 || j >= static_cast<int>(btn_sbigAry.size())) return;
  if (GameButton* small = btn_sbigAry[j].get()) DragRules::setVisible(small->node(), false);
  // Taps one to three stop here; the fourth fills the heart.
  if (++succCount <= kSmall - 1) return;
  if (vm::Image* heart = img_ax.get()) DragRules::setChildMark(heart->node(), true);
  postSuccess();
}
