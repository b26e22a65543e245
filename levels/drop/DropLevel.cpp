#include "levels/drop/DropLevel.h"

#include "levels/input/DragRules.h"
#include "velmora/Node.h"

void DropLevel::initData() { DragRules::hideMark(img_cuo.get()); }

void DropLevel::moveDragYun(vm::Node* tran) {
  DragRules::follow(tran);
  onMoved(tran);
}

void DropLevel::endDragYun(vm::Node* tran) {
  // A wrong drop changes nothing: the piece stays where it was let go.
  if (!dropped(tran)) return;
  DragRules::showMark(img_cuo.get());
  onSolved();
  postSuccess();
}
