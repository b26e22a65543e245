/*
 * Decides from the first bytes of a picture whether it may be used, without decoding it. checkFile
 * opens the file, rejects what is not a regular file or is too large, reads at most kHeadBytes and
 * hands them to checkPngHeader or checkSvgHeader. Both work out the declared size and pass it to
 * checkPixels, which holds the pixel limit. A check returns an empty string when it passes and
 * otherwise the reason; size is written just on success.
 */
#include "velmora/PictureLimits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vm {
namespace {

// Reads four bytes, highest first: 00 00 02 EE gives 750. There is no bounds check, so the caller
// makes sure that s holds at + 4 bytes. The unsigned char cast keeps bytes above 7F from being
// sign-extended.
uint32_t be32(std::string_view s, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The opening tag of the root element, without its "<svg"; empty when there is none. Plain
// scanning: a regular expression over a hostile head can take quadratic time.
std::string_view svgTag(std::string_view text) {
  for (size_t at = text.find("<svg"); at != std::string_view::npos;
       at = text.find("<svg", at + 1)) {
    size_t after = at + 4;
    // The name must end here, so "<svgx" is passed over and the search goes on.
    if (after < text.size() && !space(text[after]) && text[after] != '>' && text[after] != '/')
      continue;
    size_t end = text.find('>', after);
    return text.substr(after, end == std::string_view::npos ? std::string_view::npos : end - after);
  }
  return {};
}

// The quoted value of attribute `name` in `tag`, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // Whitespace must come before the name, or "stroke-width" would answer for "width".
    if (at == 0 || !space(tag[at - 1])) continue;
    size_t i = at + name.size();
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    size_t close = tag.find(tag[i], i + 1);
    // The value runs past the head: half a number, such as "12" of "1200", must not pass for the
    // size.
    if (close == std::string_view::npos) return {};
    return tag.substr(i + 1, close - i - 1);
  }
  return {};
}

// The number a value starts with ("100px" is 100); NaN when it starts with none.
float leadingNumber(std::string_view v) {
  std::string text(v.substr(0, 64));
  char* end = nullptr;
  float f = std::strtof(text.c_str(), &end);
  return end == text.c_str() ? NAN : f;
}

// The numbers of a list such as a viewBox ("0 0 750 1334", commas allowed).
std::vector<float> numbers(std::string_view v) {
  std::vector<float> out;
  std::string text(v.substr(0, 256));
  const char* p = text.c_str();
  // Up to eight are read, so a list of five is not mistaken for a viewBox, which the caller knows
  // by its four.
  while (*p && out.size() < 8) {
    while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (!*p) break;
    char* end = nullptr;
    float f = std::strtof(p, &end);
    if (end == p) return {};
    out.push_back(f);
    p = end;
  }
  return out;
}

std::string megapixels(double pixels) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", pixels / 1e6);
  return buf;
}

}  // namespace

std::string PictureLimits::checkPixels(double w, double h) {
  // Written as !(w > 0) so that NaN fails as well. The product below is taken in double, where two
  // 32-bit sides cannot overflow.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
    return "declares no usable size";
  if (w * h > static_cast<double>(kMaxPixels)) {
    char size[96];
    std::snprintf(size, sizeof size, "%.0f×%.0f", w, h);
    return std::string("declares ") + size + " pixels (" + megapixels(w * h) +
           " M), more than the limit of " + megapixels(static_cast<double>(kMaxPixels)) + " M";
  }
  return {};
}

std::string PictureLimits::checkPngHeader(std::string_view head, Vec2* size) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (head.size() < 8 || head.compare(0, 8, std::string_view(kSignature, 8)) != 0)
    return "not a PNG (no PNG signature)";
  // The signature takes 8 bytes, then come the chunk's length at 8, its type at 12, the width at
  // 16 and the height at 20: 24 bytes in all. The size test comes first, since be32 reads
  // unchecked.
  if (head.size() < 24 || head.substr(12, 4) != "IHDR" || be32(head, 8) != 13)
    return "PNG does not start with an IHDR chunk";
  uint32_t w = be32(head, 16), h = be32(head, 20);
  if (w == 0 || h == 0) return "PNG has a zero width or height";
  if (std::string e = checkPixels(w, h); !e.empty()) return "PNG " + e;
  if (size) *size = {static_cast<float>(w), static_cast<float>(h)};
  return {};
}

// A viewBox of "0 0 750 1334" with a width of "100px" and no height gives 100 × 1334: each side
// given as a number replaces just its own half of the viewBox.
std::string PictureLimits::checkSvgHeader(std::string_view head, Vec2* size) {
  std::string_view text = head.substr(0, kHeadBytes);
  std::string_view tag = svgTag(text);
  Vec2 declared{100, 100};
  if (std::vector<float> box = numbers(attribute(tag, "viewBox")); box.size() == 4)
    declared = {box[2], box[3]};
  // A width such as "auto" says nothing about the size; the viewBox (or the default) stands.
  if (float v = leadingNumber(attribute(tag, "width")); !std::isnan(v)) declared.x = v;
  if (float v = leadingNumber(attribute(tag, "height")); !std::isnan(v)) declared.y = v;
  if (std::string e = checkPixels(declared.x, declared.y); !e.empty()) return "SVG " + e;
  if (size) *size = declared;
  return {};
}

std::string PictureLimits::checkFile(const std::string& file, bool svg, Vec2* size) {
  // Without O_NONBLOCK a FIFO put in place of a picture would block the open for ever.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
  struct stat st {};
  std::string problem;
  // Asked of the open descriptor, not the path, so it is the same file that is read below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "not a regular file";
  } else if (st.st_size > kMaxFileBytes) {
    problem = "is " + std::to_string(st.st_size) + " bytes, more than the limit of " +
              std::to_string(kMaxFileBytes) + " for a picture";
  } else {
    std::string head(kHeadBytes, '\0');
    size_t got = 0;
    while (got < head.size()) {
      ssize_t n = ::read(fd, head.data() + got, head.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // Drops the zero padding, so a check sees no bytes that were not read from the file.
    head.resize(got);
    problem = svg ? checkSvgHeader(head, size) : checkPngHeader(head, size);
  }
  ::close(fd);
  return problem;
}

}  // namespace vm
