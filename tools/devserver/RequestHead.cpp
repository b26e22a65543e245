/*
 * Parses the head of an HTTP/1.x request out of a growing buffer. RequestHead::parse() walks it
 * line by line, giving the first line to requestLine() and the rest to fieldLine() until a blank
 * line ends the head. It keeps nothing between calls, so a caller with an incomplete head calls
 * again with all the bytes so far.
 */
#include "RequestHead.h"

#include <algorithm>
#include <cctype>

namespace vm {
namespace {

// These are the characters HTTP allows in a token, which methods and field names must be.
bool tokenChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Exactly two spaces must split the line, so "GET /a b HTTP/1.1" is refused for its third.
bool requestLine(std::string_view line, RequestHead& out) {
  size_t first = line.find(' ');
  size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos)
    return false;
  std::string_view method = line.substr(0, first);
  std::string_view target = line.substr(first + 1, second - first - 1);
  std::string_view version = line.substr(second + 1);
  if (method.empty() || !std::all_of(method.begin(), method.end(), tokenChar)) return false;
  if (target.empty() || target.front() != '/') return false;
  if (std::any_of(target.begin(), target.end(), [](unsigned char c) { return c <= ' '; }))
    return false;
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
  // The views are copied into strings here, so the result outlives the input buffer.
  out.method = method;
  out.target = target;
  out.version = version;
  return true;
}

bool fieldLine(std::string_view line, RequestHead& out) {
  size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  std::string_view name = line.substr(0, colon);
  // Also refuses folded lines (a leading blank) and blanks before the colon.
  if (!std::all_of(name.begin(), name.end(), tokenChar)) return false;
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Repeated fields are kept as separate entries; field() then returns the first.
  out.fields.emplace_back(std::move(lower), std::string(trimmed(line.substr(colon + 1))));
  return true;
}

}  // namespace

RequestHead::Result RequestHead::parse(std::string_view bytes, const Limits& limits,
                                       RequestHead& out, size_t& headBytes) {
  // Fields left by an earlier, incomplete attempt would otherwise appear twice.
  out = RequestHead();
  size_t at = 0;
  for (size_t lines = 0;; ++lines) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos)
      return bytes.size() > limits.maxBytes ? Result::TooLarge : Result::Incomplete;
    // The line break counts too: with a limit of 64, one at index 63 still fits and one at index
    // 64 does not.
    if (end + 1 > limits.maxBytes) return Result::TooLarge;
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    if (lines == 0) {
      if (!requestLine(line, out)) return Result::Bad;
      continue;
    }
    if (line.empty()) {
      headBytes = at;
      return Result::Complete;
    }
    // Tested after the blank line, so a head with exactly maxFields fields completes and only one
    // more is refused.
    if (out.fields.size() == limits.maxFields) return Result::TooLarge;
    if (!fieldLine(line, out)) return Result::Bad;
  }
}

std::string RequestHead::field(std::string_view name) const {
  for (const auto& [key, value] : fields)
    if (key == name) return value;
  return {};
}

// Without a '?' find() gives npos, and substr() then returns the whole target.
std::string RequestHead::path() const { return target.substr(0, target.find('?')); }

}  // namespace vm
