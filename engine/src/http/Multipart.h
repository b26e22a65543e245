#pragma once
#include <string>
#include <vector>

#include "velmora/Http.h"

namespace vm {

/// multipart/form-data bodies (RFC 7578).
class Multipart {
 public:
  /// A boundary that occurs in none of the parts' data.
  static std::string boundary(const std::vector<FormPart>& parts);
  /// The body for `parts` delimited by `boundary`; no parts give an empty body.
  static std::string body(const std::vector<FormPart>& parts, const std::string& boundary);
  /// The Content-Type header value for `boundary`.
  static std::string contentType(const std::string& boundary);
  /// A field or file name as a quoted-string value: '"', CR and LF percent-encoded.
  static std::string quote(const std::string& value);
};

}  // namespace vm
