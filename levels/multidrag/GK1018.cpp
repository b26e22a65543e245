/*
 * Judges each drop by which node was released. The shovel over the mound only clears the earth,
 * while the bone at the dog's mouth wins the level. Both paths share digMound(), so the bone works
 * with or without digging.
 */
#include "levels/multidrag/GK1018.h"

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1018) {
  t.base("LevelScript");
  t.field("img_bao", &GK1018::img_bao);
  t.field("btn_chan", &GK1018::btn_chan);
  t.field("btn_gu", &GK1018::btn_gu);
  t.field("img_gou", &GK1018::img_gou);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1018::endDragYun);
}

void GK1018::initData() {
  // The bone in the dog's mouth stays hidden until the real one is delivered.
  if (vm::Image* dog = img_gou.get()) DragRules::setChildMark(dog->node(), false);
}

void GK1018::endDragYun(vm::Node* tran) {
  GameButton* shovel = btn_chan.get();
  GameButton* bone = btn_gu.get();
  vm::Image* mound = img_bao.get();
  vm::Image* dog = img_gou.get();
  if (!tran) return;
  // A released shovel is fully handled here, hit or miss, and never reaches the bone test.
  if (shovel && mound && tran == shovel->node()) {
    if (DragRules::within(tran, mound->node(), kDig)) digMound();
    return;
  }
  if (!bone || !dog || tran != bone->node()) return;
  if (!DragRules::within(tran, dog->node(), kMouth)) return;
  // Digging first is not needed: a bone already out makes the mound and shovel go too.
  digMound();
  LevelTool::setSprite(dog, picturePath("goukx"));
  DragRules::setChildMark(dog->node(), true);
  // The dragged bone goes as the one in the mouth appears, so only one is seen.
  DragRules::setVisible(bone->node(), false);
  postSuccess();
}

void GK1018::digMound() {
  if (GameButton* shovel = btn_chan.get()) DragRules::setVisible(shovel->node(), false);
  if (vm::Image* mound = img_bao.get()) DragRules::setVisible(mound->node(), false);
}
