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
  /// Writes DIR/index.html; `shotsDir` holds the pictures (linked relative to DIR when it is
  /// inside it). False (logged) when the file cannot be written.
  bool write(const std::string& dir, const std::string& shotsDir) const;
  /// The page itself.
  std::string html(const std::string& shotsLink) const;

  /// Text made safe for HTML (the titles come from the catalogue, a resource file).
  static std::string escape(const std::string& text);

 private:
  std::vector<Entry> entries_;
};

}  // namespace autoplay
