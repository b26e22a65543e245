#pragma once
#include <string>

namespace vmtest {

/// A fresh folder under the system's temporary directory, named `<prefix>-XXXXXX`, removed with
/// everything in it when the object goes. Tests that need a folder of their own hold one, so
/// no two tests running at once share files.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The folder's path; empty when it could not be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace vmtest
