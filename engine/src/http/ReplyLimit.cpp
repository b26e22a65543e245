/*
 * Caps the reply text held in memory and replaces a reply past the cap with an error.
 */
#include "http/ReplyLimit.h"

namespace vm {

bool ReplyLimit::append(std::string& body, std::string_view chunk) {
  // Subtracting cannot wrap as long as `body` is within the limit.
  if (chunk.size() > kMaxBodyBytes - body.size()) {
    std::string().swap(body);
    return false;
  }
  body.append(chunk);
  return true;
}

void ReplyLimit::refuse(HttpResponse& r) {
  r.status = 0;
  r.error = "reply larger than " + std::to_string(kMaxBodyBytes >> 20) + " MB (" +
            std::to_string(kMaxBodyBytes) + " bytes)";
  std::string().swap(r.body);
  r.headers.clear();
  r.file.clear();
}

}  // namespace vm
