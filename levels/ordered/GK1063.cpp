/*
 * Registers GK1063 through the description shared by the ordered levels.
 */
#include "levels/ordered/GK1063.h"

VM_REGISTER(GK1063) { OrderedLevel::describe(t, 1063); }
