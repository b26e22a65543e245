/*
 * Creates a uniquely named folder and deletes it with its contents on destruction.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <filesystem>

namespace vmtest {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the final name over the X's in pattern itself.
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace vmtest
