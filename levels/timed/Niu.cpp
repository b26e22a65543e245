/*
 * Registers the cow's state component without listing any fields.
 */
#include "levels/timed/Niu.h"

#include "velmora/TypeRegistry.h"

VM_REGISTER(Niu) {}
