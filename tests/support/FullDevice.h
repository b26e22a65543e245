#pragma once
#include <string>

namespace vmtest {

/// A device file in `folder` that takes no byte (the kernel's "full" device: every write fails
/// with "no space left"), for testing what a failed write leaves behind without touching
/// /dev/full itself. Empty when this process may not make device files (not root).
std::string fullDeviceIn(const std::string& folder);

}  // namespace vmtest
