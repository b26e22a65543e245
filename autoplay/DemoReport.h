#pragma once
#include <string>
#include <vector>

#include "autoplay/LevelRun.h"

namespace autoplay {

/// `velmora --demo --report DIR`: a contact sheet of the demo, DIR/index.html, that a browser
/// opens: per level its title, result and frames, and its before / after / pass pictures
/// (those the demo took, next to the page).
class DemoReport {
 public:
  struct Entry {
    int id = 0;
    std::string title;
    LevelResult result;
  };

  void add(Entry entry) { entries_.push_back(std::move(entry)); }
  /// Writes DIR/index.html whole or not at all (a link of that name is replaced, never
  /// followed); `shotsDir` holds the pictures (linked relative to DIR). Returns why the page
  /// could not be written, empty when it was.
  std::string write(const std::string& dir, const std::string& shotsDir) const;
  /// The page itself.
  std::string html(const std::string& shotsLink) const;

  /// Text made safe for HTML (the titles come from the catalogue, a resource file).
  static std::string escape(const std::string& text);
  /// A relative file path as a URL path: every byte but letters, digits, "-._~" and "/"
  /// percent-encoded (a folder named "a b#1" must not end the link at its "#").
  static std::string urlPath(const std::string& path);

 private:
  std::vector<Entry> entries_;
};

}  // namespace autoplay
