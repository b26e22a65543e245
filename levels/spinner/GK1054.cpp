/*
 * Registers the level with the shared spinner bindings, adding no members.
 */
#include "levels/spinner/GK1054.h"

VM_REGISTER(GK1054) { SpinnerLevel::describe(t); }
