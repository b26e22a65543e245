/*
 * Sets glibc's mapping threshold through mallopt, once even when threads race.
 */
#include "render/RasterMemory.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vm {

void RasterMemory::returnLargeBlocks() {
  static std::once_flag once;
  std::call_once(once, [] {
#if defined(__GLIBC__)
    // Any explicit value also switches off glibc's own adjustment of the threshold.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
  });
}

}  // namespace vm
