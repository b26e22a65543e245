/*
 * Supplies the height test for DropLevel, which handles the drag, the mark and the post.
 */
#include "levels/drop/GK1034.h"

#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1034) {
  DropLevel::describe(t);
  t.field("img_cat", &GK1034::img_cat);
}

bool GK1034::dropped(vm::Node* tran) const {
  vm::Image* cat = img_cat.get();
  // With the kitten at y = 50, the drop must end below -70.
  return tran && cat && DragRules::anchored(tran).y < DragRules::anchored(cat->node()).y - kDepth;
}
