/*
 * Mixes two of three draggable pots into the solution. Each move raises the dragged pot in the
 * drawing order, and each release measures the distance between yellow and blue. Red can be
 * dragged too, but its position plays no part in the test.
 */
#include "levels/drop/GK1009.h"

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1009) {
  t.base("LevelScript");
  t.field("btn_red", &GK1009::btn_red);
  t.field("btn_yellow", &GK1009::btn_yellow);
  t.field("btn_blue", &GK1009::btn_blue);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &GK1009::moveDragYun);
  t.method("endDragYun", &GK1009::endDragYun);
}

void GK1009::initData() {
  for (AudioButton* pot : {btn_red.get(), btn_yellow.get(), btn_blue.get()})
    if (pot) pot->setIsPlay(false);
  // Only yellow and blue can end up as the mixed pot, so only their child marks need hiding.
  if (AudioButton* yellow = btn_yellow.get()) DragRules::setChildMark(yellow->node(), false);
  if (AudioButton* blue = btn_blue.get()) DragRules::setChildMark(blue->node(), false);
}

void GK1009::moveDragYun(vm::Node* tran) {
  DragRules::follow(tran);
  DragRules::drawAt(tran, kTopPlace);
}

void GK1009::endDragYun(vm::Node* tran) {
  AudioButton* yellow = btn_yellow.get();
  AudioButton* blue = btn_blue.get();
  if (!tran || !yellow || !blue) return;
  // Offsets of 80 on both axes mix the paints; 95 on either axis does not.
  if (!DragRules::within(yellow->node(), blue->node(), DragRules::Box::around(kMixRange))) return;
  // The dropped pot vanishes and the one it was dropped on turns green: dropping yellow keeps
  // blue, dropping blue keeps yellow.
  AudioButton* kept = tran == yellow->node() ? blue : yellow;
  LevelTool::setSprite(kept->node()->getComponent<vm::Image>(), picturePath("lvse"));
  DragRules::setChildMark(kept->node(), true);
  tran->setActive(false);
  postSuccess();
}
