/*
 * Gives the wrong buttons a handler that flashes their mark and the right button one that shows
 * its mark and posts success. All buttons have their isPlay switched off first.
 */
#include "levels/tap/GK1001.h"

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1001) {
  t.base("LevelScript");
  t.field("btnAry", &GK1001::btnAry);
  t.field("btn_succ", &GK1001::btn_succ);
}

void GK1001::initData() {
  for (auto& ref : btnAry) {
    AudioButton* button = ref.get();
    if (!button) continue;
    button->setIsPlay(false);
    // The handler keeps a Ref and resolves it at each click, as it outlives this call.
    vm::Ref<vm::Node> mark = LevelTool::childMark(button->node());
    LevelTool::setAlpha(mark.get(), 0);
    onClick(button, [mark] { LevelTool::flash(mark.get()); });
  }
  AudioButton* succ = btn_succ.get();
  if (!succ) return;
  succ->setIsPlay(false);
  vm::Ref<vm::Node> tick = LevelTool::childMark(succ->node());
  if (vm::Node* t = tick.get()) t->setActive(false);
  onClick(succ, [this, tick] {
    if (vm::Node* t = tick.get()) t->setActive(true);
    postSuccess();
  });
}
