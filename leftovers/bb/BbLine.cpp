/*
 * Makes the line component known to the type registry, with no fields or methods listed.
 */
#include "leftovers/bb/BbLine.h"

#include "velmora/TypeRegistry.h"

VM_REGISTER(BbLine) {}
