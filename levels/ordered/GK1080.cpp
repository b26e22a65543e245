/*
 * Registers GK1080 through the description shared by the ordered levels.
 */
#include "levels/ordered/GK1080.h"

VM_REGISTER(GK1080) { OrderedLevel::describe(t, 1080); }
