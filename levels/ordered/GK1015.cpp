/*
 * Registers GK1015 through the description shared by the ordered levels.
 */
#include "levels/ordered/GK1015.h"

VM_REGISTER(GK1015) { OrderedLevel::describe(t, 1015); }
