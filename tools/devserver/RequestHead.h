#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vm {

/// The request line and header fields of one HTTP/1.x request, read under limits of the
/// devserver's own: a head past them is refused before it is read whole.
struct RequestHead {
  std::string method;
  std::string target;
  std::string version;
  /// Field names lower-cased, values without surrounding blanks, in arrival order.
  std::vector<std::pair<std::string, std::string>> fields;

  struct Limits {
    size_t maxBytes = 16u << 10;  ///< the request line, the fields and the blank line
    size_t maxFields = 100;
  };
  enum class Result {
    Incomplete,  ///< no blank line yet, and within the limits so far
    Complete,
    TooLarge,  ///< past a limit, told as soon as the bytes read show it
    Bad,       ///< not an HTTP/1.x request head
  };

  /// Reads the head at the start of `bytes`; Complete sets `headBytes` to its length with the
  /// blank line.
  static Result parse(std::string_view bytes, const Limits& limits, RequestHead& out,
                      size_t& headBytes);

  /// The first field named `name` (lower case), or "".
  std::string field(std::string_view name) const;
  /// The target without its query.
  std::string path() const;
};

}  // namespace vm
