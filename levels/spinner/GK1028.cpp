/*
 * Registers the level with the shared spinner bindings and nothing more.
 */
#include "levels/spinner/GK1028.h"

VM_REGISTER(GK1028) { SpinnerLevel::describe(t); }
