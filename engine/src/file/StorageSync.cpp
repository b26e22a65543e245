#include "file/StorageSync.h"

namespace vm {

#ifndef __EMSCRIPTEN__
void storageChanged() {}
#endif

}  // namespace vm
