#pragma once
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace vm {

/// One reply of the devserver, always the last on its connection ("Connection: close").
struct HttpReply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  static HttpReply text(int status, std::string body);
  /// The status line, the fields and the body.
  std::string bytes() const;
  static const char* reason(int status);

  /// Writes `bytes` to the socket `fd` by `deadline` (the socket may be non-blocking); false
  /// when the peer stopped reading or the time ran out.
  static bool send(int fd, const std::string& bytes,
                   std::chrono::steady_clock::time_point deadline);
};

}  // namespace vm
