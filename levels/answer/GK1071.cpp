/*
 * Registers GK1071 with the bindings SpinnerLevel::describe supplies and adds none.
 */
#include "levels/answer/GK1071.h"

VM_REGISTER(GK1071) { SpinnerLevel::describe(t); }
