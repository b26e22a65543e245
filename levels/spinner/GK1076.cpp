/*
 * Registers a spinner level that also binds the drag's move step.
 */
#include "levels/spinner/GK1076.h"

VM_REGISTER(GK1076) {
  SpinnerLevel::describe(t);
  t.method("moveDragYun", &LevelScript::moveDragYun);
}
