/*
 * Lets the arrow slide sideways and checks on release how far left it was pulled. The mark starts
 * at alpha 0 and is raised to 1 on success.
 */
#include "levels/drop/GK1007.h"

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1007) {
  t.base("LevelScript");
  t.field("btn_arrow", &GK1007::btn_arrow);
  t.field("img_cuo", &GK1007::img_cuo);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  // This binds the level's own x-only version, not the base class's free pointer follow.
  t.method("moveDragYun", &GK1007::moveDragYun);
  t.method("endDragYun", &GK1007::endDragYun);
}

void GK1007::initData() {
  if (vm::Image* mark = img_cuo.get()) LevelTool::setAlpha(mark->node(), 0);
  if (AudioButton* arrow = btn_arrow.get()) arrow->setIsPlay(false);
}

void GK1007::moveDragYun(vm::Node* tran) { DragRules::followX(tran); }

void GK1007::endDragYun() {
  AudioButton* arrow = btn_arrow.get();
  // The limit itself does not count: x = -280 leaves the puzzle open, x = -281 solves it.
  if (!arrow || DragRules::anchored(arrow->node()).x >= kPullX) return;
  if (vm::Image* mark = img_cuo.get()) LevelTool::setAlpha(mark->node(), 1);
  postSuccess();
}
