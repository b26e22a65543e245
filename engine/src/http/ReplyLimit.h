#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "velmora/Http.h"

namespace vm {

/// The most of a reply kept in memory, one rule for every transfer backend (curl, the
/// browser's fetch): past it the transfer stops reading and the reply is refused whole, so no
/// part of it reaches a caller that would parse it on the main thread.
class ReplyLimit {
 public:
  static constexpr size_t kMaxBodyBytes = 64u << 20;
  /// A failed download keeps at most this much of the server's error body for the caller.
  static constexpr size_t kMaxErrorBodyBytes = 64u << 10;

  /// Whether a reply announcing `declared` bytes (Content-Length; negative when unknown) may
  /// be read at all.
  static bool fits(long long declared) {
    return declared < 0 || static_cast<unsigned long long>(declared) <= kMaxBodyBytes;
  }
  /// Appends `chunk` to `body` while the whole stays within the limit; false (and `body`
  /// released) once it would not.
  static bool append(std::string& body, std::string_view chunk);
  /// Makes `r` the refusal of a reply past the limit: a transport error "reply larger than
  /// …", with nothing of the reply kept.
  static void refuse(HttpResponse& r);
};

}  // namespace vm
