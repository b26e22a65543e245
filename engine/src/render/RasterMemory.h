#pragma once

namespace vm {

/// How the process gets memory for pictures. Rasters of several MB come and go with every
/// screen; glibc's allocator raises its mapping threshold to the largest block freed (up to
/// 32 MB), after which such rasters come from the heap and their pages stay with the process
/// when freed. A fixed threshold keeps each large block in a mapping of its own, given back at
/// free.
class RasterMemory {
 public:
  /// Blocks from this size up get a mapping of their own.
  static constexpr int kOwnMappingBytes = 256 * 1024;
  /// Applies the setting (once per process; later calls do nothing). No-op where the C
  /// library has no such setting.
  static void returnLargeBlocks();
};

}  // namespace vm
