#pragma once
#include <string>
#include <string_view>

namespace vm {

/// Nesting the game accepts in JSON from a server or a file. Deeper documents are refused
/// before parsing: the values built from them, their dumps and their destruction recurse.
inline constexpr int kMaxJsonDepth = 64;

/// "" when `text` nests arrays and objects at most `maxDepth` deep (strings are skipped, so a
/// "[" inside one does not count); otherwise a short message saying how deep it went. Only the
/// nesting is checked: invalid JSON of little depth passes, for the parser to refuse.
std::string checkJsonDepth(std::string_view text, int maxDepth = kMaxJsonDepth);

/// At most `maxBytes` of `text` for a message, cut at a UTF-8 character boundary, control
/// characters shown as spaces, with "…" when cut.
std::string quotePrefix(std::string_view text, size_t maxBytes = 80);

}  // namespace vm
