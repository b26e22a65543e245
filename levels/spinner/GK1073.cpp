/*
 * Registers the level with the shared spinner bindings; each cut adds one piece, so seven make
 * eight.
 */
#include "levels/spinner/GK1073.h"

VM_REGISTER(GK1073) { SpinnerLevel::describe(t); }
