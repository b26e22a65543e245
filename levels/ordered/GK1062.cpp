/*
 * Registers GK1062 through the description shared by the ordered levels.
 */
#include "levels/ordered/GK1062.h"

VM_REGISTER(GK1062) { OrderedLevel::describe(t, 1062); }
