/*
 * Registers the level with the shared spinner bindings; three nights leave the snail at 3 m, so
 * day four reaches 6 m.
 */
#include "levels/spinner/GK1071.h"

VM_REGISTER(GK1071) { SpinnerLevel::describe(t); }
