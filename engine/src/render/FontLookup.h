#pragma once
#include <string>

namespace vm {

/// A font file the platform's lookup chose, with the face index inside a collection (.ttc).
struct FontFile {
  std::string file;
  int index = 0;
  std::string family;  ///< the family matched (may differ from the one asked)
};

/// Finds font files by family and style ("Noto Sans CJK SC:bold"): fontconfig on the desktop,
/// the fixed files of the data package in the browser.
class FontLookup {
 public:
  FontLookup();
  ~FontLookup();
  FontLookup(const FontLookup&) = delete;
  FontLookup& operator=(const FontLookup&) = delete;

  /// The best file for `pattern`; an empty file when there is none.
  FontFile match(const std::string& pattern) const;
  /// Where the lookup searched, for messages ("fontconfig", "the data package's /fonts").
  static const char* searched();

 private:
  // FcConfig*, our own, so nothing of fontconfig outlives us (unused in the browser).
  [[maybe_unused]] void* config_ = nullptr;
};

}  // namespace vm
