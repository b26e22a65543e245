// The bytes of a game file: Base64, cipher, middle JSON, records. Anything but a clean
// decode or a std::exception saying why the file is damaged is a fault.
#include <stdexcept>

#include "FuzzEnv.h"
#include "core/LocalManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzenv::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    LocalManager::Decoded file = LocalManager::decodeFile(fuzzenv::text(data, size));
    // What was taken must be what the game handles.
    if (file.base.curGk < 1 || file.base.maxSuccGK < 0 || file.base.gold < 0) abort();
  } catch (const std::exception&) {
  }
  return 0;
}
