/*
 * Makes a character device node numbered 1, 7 with mknod and returns its path, or empty on
 * failure.
 */
#include "support/FullDevice.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vmtest {

std::string fullDeviceIn(const std::string& folder) {
  std::string path = folder + "/full";
  if (folder.empty() || mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) return {};
  return path;
}

}  // namespace vmtest
