/*
 * Registers the level with the shared spinner bindings; three brothers plus one sister make 4.
 */
#include "levels/spinner/GK1035.h"

VM_REGISTER(GK1035) { SpinnerLevel::describe(t); }
