/*
 * Measures JSON nesting by scanning bytes without recursion or parsing, and makes short excerpts
 * of text with control characters blanked.
 */
#include "velmora/JsonLimits.h"

namespace vm {

std::string checkJsonDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 1, "[[1]]" fails at byte 1; brackets inside strings never count.
      if (++depth > maxDepth)
        return "JSON nested deeper than " + std::to_string(maxDepth) + " levels (at byte " +
               std::to_string(i) + ")";
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return {};
}

std::string quotePrefix(std::string_view text, size_t maxBytes) {
  size_t cut = text.size();
  if (cut > maxBytes) {
    // For a single two-byte character and maxBytes 1, text[1] is a continuation byte, so cut drops
    // to 0 and only the ellipsis remains.
    cut = maxBytes;
    // Back up over continuation bytes so a character is never split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out(text.substr(0, cut));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  if (cut < text.size()) out += "…";
  return out;
}

}  // namespace vm
