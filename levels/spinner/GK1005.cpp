#include "levels/spinner/GK1005.h"

VM_REGISTER(GK1005) {
  SpinnerLevel::describe(t);
  t.field("btnAry", &GK1005::btnAry);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("endDragYun", &LevelScript::ignoreDrag);
}

void GK1005::initData() {
  SpinnerLevel::initData();
  // A cover that pulsed on release would jump off the spot the player dropped it on.
  for (auto& cover : btnAry)
    if (AudioButton* button = cover.get()) button->setIsPlay(false);
}
