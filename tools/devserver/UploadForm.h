#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

/// The parts of a multipart/form-data body (RFC 7578), as the devserver reads uploads.
/// Quoted names are taken as they stand up to the closing quote (browsers and the game
/// percent-encode a quote; a backslash is an ordinary character there).
class UploadForm {
 public:
  struct Part {
    std::string name;
    std::string fileName;
    std::string content;
  };

  /// The parts of `body` sent as `contentType`; nothing when it is not a well-formed
  /// multipart/form-data body.
  static std::optional<std::vector<Part>> parse(std::string_view contentType,
                                                std::string_view body);
  /// The `key` parameter of a header value such as `form-data; name="file"` (quotes
  /// removed), or nothing.
  static std::optional<std::string> parameter(std::string_view value, std::string_view key);
};

}  // namespace vm
