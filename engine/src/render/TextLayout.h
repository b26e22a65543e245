#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

/// One line of laid-out text and its measured width.
struct TextLine {
  std::string text;
  int width = 0;
};

/// Measures the pixel width of a piece of UTF-8 text.
using TextMeasure = std::function<int(std::string_view)>;

/// Breaks UTF-8 text into lines no wider than `maxWidth` pixels (0: break only at '\n').
/// Chinese may break between any two characters except before closing and after opening
/// punctuation; Latin breaks at spaces, and inside a word only when the word alone is too
/// wide. Spaces at a wrapped line's end are dropped.
std::vector<TextLine> wrapText(std::string_view text, int maxWidth, const TextMeasure& measure);

/// Decodes one UTF-8 code point at `i` (advancing it); invalid bytes read as U+FFFD.
char32_t nextCodePoint(std::string_view s, size_t& i);

}  // namespace vm
