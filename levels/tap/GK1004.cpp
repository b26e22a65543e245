/*
 * Prepares a list of buttons and sends their clicks to one handler, which tells right from wrong
 * by list position alone. Reordering the list therefore changes the answer.
 */
#include "levels/tap/GK1004.h"

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1004) {
  t.base("LevelScript");
  t.field("btnAry", &GK1004::btnAry);
  t.field("img_jian", &GK1004::img_jian);
}

void GK1004::initData() {
  if (vm::Image* jian = img_jian.get()) jian->node()->setActive(false);
  for (int j = 0; j < static_cast<int>(btnAry.size()); ++j) {
    AudioButton* button = btnAry[j].get();
    if (!button) continue;
    button->setIsPlay(false);
    LevelTool::setAlpha(LevelTool::childMark(button->node()), 0);
    // The index is captured by value, so each button keeps its own number after the loop moves on.
    onClick(button, [this, j] { onChoice(j); });
  }
}

void GK1004::onChoice(int index) {
  AudioButton* button = btnAry[index].get();
  vm::Node* mark = button ? LevelTool::childMark(button->node()) : nullptr;
  // Index 0 solves; the others flash and leave the level open.
  if (index != 0) {
    LevelTool::flash(mark);
    return;
  }
  if (vm::Image* jian = img_jian.get()) jian->node()->setActive(true);
  LevelTool::setAlpha(mark, 1);
  postSuccess();
}
