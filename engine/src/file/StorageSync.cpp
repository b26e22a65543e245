#include "file/StorageSync.h"

namespace vm {

// The desktop's files are on the disk once written: nothing more to do.
void storageChanged() {}

}  // namespace vm
