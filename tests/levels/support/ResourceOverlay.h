#pragma once
// The shipped resources with a few files added or replaced, for tests that need a catalogue or
// a template the real tree does not have.
#include <filesystem>
#include <map>
#include <string>

namespace leveltest {

/// A resource folder made of links to the shipped resources, except the files given, which are
/// written into it, and the folders on their way, which are real. Removing it (the destructor)
/// removes the links and those files, never what the links point at.
class ResourceOverlay {
 public:
  /// `files`: resource-relative path ("config/gk.json") → contents.
  ResourceOverlay(const std::filesystem::path& root,
                  const std::map<std::string, std::string>& files);
  ~ResourceOverlay();
  ResourceOverlay(const ResourceOverlay&) = delete;
  ResourceOverlay& operator=(const ResourceOverlay&) = delete;

  /// The folder to set as "resource-dir".
  std::string dir() const { return root_.string(); }
  /// The shipped resource folder (the setting's default).
  static std::filesystem::path shipped();

 private:
  std::filesystem::path root_;
};

}  // namespace leveltest
