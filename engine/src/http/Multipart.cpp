/*
 * Builds multipart/form-data request bodies. A caller first gets a boundary for its parts, then
 * passes that same boundary to body and contentType. Part data is inserted unchanged, which works
 * because the boundary is chosen to occur in none of it.
 */
#include "http/Multipart.h"

#include <random>

namespace vm {

FormPart FormPart::text(std::string name, std::string value) {
  FormPart p;
  p.name = std::move(name);
  p.data = std::move(value);
  return p;
}

FormPart FormPart::file(std::string name, std::string bytes, std::string fileName,
                        std::string contentType) {
  FormPart p;
  p.name = std::move(name);
  p.data = std::move(bytes);
  p.fileName = std::move(fileName);
  p.contentType = std::move(contentType);
  return p;
}

std::string Multipart::boundary(const std::vector<FormPart>& parts) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  // Each thread has its own generator, so no lock is needed.
  thread_local std::mt19937_64 rng{std::random_device{}()};
  for (;;) {
    std::string b = "velmora-";
    // The result has 8 + 32 = 40 characters, within MIME's limit of 70.
    for (int i = 0; i < 32; ++i) b += kDigits[rng() % 36];
    bool clash = false;
    for (const auto& p : parts) clash = clash || p.data.find(b) != std::string::npos;
    if (!clash) return b;
  }
}

std::string Multipart::quote(const std::string& value) {
  // The HTML form encoding of RFC 7578 section 4.2: these three cannot appear raw.
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (c == '"')
      out += "%22";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else
      out += c;
  }
  return out;
}

// A text part "a" with value 1 becomes the delimiter line, the disposition line with name="a", a
// blank line and 1. An empty list gives an empty body without a closing delimiter.
std::string Multipart::body(const std::vector<FormPart>& parts, const std::string& boundary) {
  std::string out;
  for (const auto& p : parts) {
    out += "--" + boundary + "\r\n";
    out += "Content-Disposition: form-data; name=\"" + quote(p.name) + "\"";
    if (p.isFile()) {
      out += "; filename=\"" + quote(p.fileName) + "\"\r\n";
      out += "Content-Type: " + (p.contentType.empty() ? std::string("application/octet-stream")
                                                       : quote(p.contentType));
    }
    // The first line break ends the last header, whichever it was, and the second forms the blank
    // line before the data.
    out += "\r\n\r\n";
    out += p.data;
    // This line break belongs to the delimiter that follows, so the receiver does not count it as
    // data.
    out += "\r\n";
  }
  if (!parts.empty()) out += "--" + boundary + "--\r\n";
  return out;
}

std::string Multipart::contentType(const std::string& boundary) {
  return "multipart/form-data; boundary=" + boundary;
}

}  // namespace vm
