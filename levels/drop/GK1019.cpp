/*
 * Tests a dropped node against a list of pictures and changes the first one in range. initData
 * hides each picture's child mark, and the matching drop shows it again for that picture alone.
 */
#include "levels/drop/GK1019.h"

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1019) {
  t.base("LevelScript");
  t.field("imgAry", &GK1019::imgAry);
  t.field("txt_black", &GK1019::txt_black);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1019::endDragYun);
}

void GK1019::initData() {
  for (auto& ref : imgAry)
    if (vm::Image* dog = ref.get()) DragRules::setChildMark(dog->node(), false);
}

void GK1019::endDragYun(vm::Node* tran) {
  if (!tran) return;
  for (auto& ref : imgAry) {
    vm::Image* dog = ref.get();
    // Both axes must fit: an offset of (80, 70) hits, while (80, 80) misses because y allows only
    // 75.
    if (!dog || !DragRules::within(tran, dog->node(), DragRules::Box::around(kRangeX, kRangeY)))
      continue;
    LevelTool::setSprite(dog, picturePath("blackdog"));
    if (vm::Text* ask = txt_black.get()) DragRules::setVisible(ask->node(), false);
    DragRules::setChildMark(dog->node(), true);
    postSuccess();
    // Stopping here keeps one drop between two close targets from changing both and posting twice.
    return;
  }
}
