/*
 * Registers SortingOverride with its order field under the name "order".
 */
#include "velmora/SortingOverride.h"

#include "velmora/TypeRegistry.h"

namespace vm {

VM_REGISTER(SortingOverride) { t.field("order", &SortingOverride::order); }

}  // namespace vm
