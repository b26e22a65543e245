#pragma once
#include <string>
#include <vector>

namespace vm {

/// Splits one script line into words. Double quotes group a word with spaces (\" and \\ escape
/// inside them); a word starting with '#' outside quotes begins a comment. Returns "" or the
/// problem (an unterminated quote).
std::string tokenizeScriptLine(const std::string& line, std::vector<std::string>& words);

}  // namespace vm
