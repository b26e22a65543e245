/*
 * Judges the whole set of covers after each release instead of the piece just dropped, so
 * endDragYun takes no node. initData records the fixed centre of the covered picture, and every
 * later test compares the covers with it.
 */
#include "levels/drop/GK1002.h"

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1002) {
  t.base("LevelScript");
  t.field("btnAry", &GK1002::btnAry);
  t.field("img_succ", &GK1002::img_succ);
  t.field("img_ty", &GK1002::img_ty);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1002::endDragYun);
}

void GK1002::initData() {
  for (auto& ref : btnAry)
    if (AudioButton* cover = ref.get()) cover->setIsPlay(false);
  if (vm::Image* ty = img_ty.get()) tyPos = DragRules::anchored(ty->node());
}

void GK1002::endDragYun() {
  for (auto& ref : btnAry) {
    AudioButton* cover = ref.get();
    if (!cover) continue;
    // One cover still over the picture ends the test; success is reached only when the loop runs
    // through.
    if (DragRules::overlaps(tyPos, kTyHalf, DragRules::anchored(cover->node()), kCoverHalf)) return;
  }
  LevelTool::setSprite(img_succ.get(), picturePath("ygmm"));
  postSuccess();
}
