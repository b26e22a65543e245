#pragma once
#include <cstddef>
#include <string>

namespace vm {

/// What the game reads and changes of an SVG document's root element, by plain scanning:
/// std::regex took milliseconds of every start for these few patterns.
class SvgRoot {
 public:
  /// The first "<svg" followed by one of `after` (whitespace counts when `space`), or npos.
  static size_t find(const std::string& text, const char* after, bool space = true);
  /// Whether the text has a root element at all: "<svg" then whitespace, '>' or '/'.
  static bool present(const std::string& text) { return find(text, ">/") != std::string::npos; }
  /// The document re-sized to exactly w × h pixels, stretched (no aspect kept): the root's
  /// width, height and preserveAspectRatio replaced, a viewBox of the native size added
  /// when it has none. Unchanged when it has no root element.
  static std::string atSize(const std::string& svg, int w, int h, float nativeW, float nativeH);
};

}  // namespace vm
