/*
 * Accepts a drop by the node's own anchored position; limits are strict, so x = 250 still fails.
 */
#include "levels/drop/GK1047.h"

#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1047) { DropLevel::describe(t); }

bool GK1047::dropped(vm::Node* tran) const {
  if (!tran) return false;
  vm::Vec2 p = DragRules::anchored(tran);
  return p.x > kExitX && kExitBottom < p.y && p.y < kExitTop;
}
