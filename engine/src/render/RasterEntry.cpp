#include "render/RasterEntry.h"

#include <cstring>

namespace vm {
namespace {

// Version 3: the rows' digest joined the header.
constexpr char kMagic[8] = {'V', 'M', 'R', 'A', 'S', 'T', '3', '\n'};

}  // namespace

void RasterEntry::Digest::add(const char* bytes, size_t n) {
  // A word at a time with a multiply per word: fast enough beside the read of the same bytes.
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint32_t word;
    std::memcpy(&word, bytes + i, 4);
    h_ = (h_ ^ word) * 0x100000001B3ull;
    h_ ^= h_ >> 29;
  }
  for (; i < n; ++i) h_ = (h_ ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ull;
  n_ += n;
}

uint64_t RasterEntry::Digest::value() const {
  uint64_t h = h_ ^ n_;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return h;
}

RasterEntry::Header RasterEntry::header(int w, int h, const std::string& pixels) {
  Digest d;
  d.add(pixels.data(), pixels.size());
  return header(w, h, d);
}

RasterEntry::Header RasterEntry::header(int w, int h, const Digest& digest) {
  Header head{};
  std::memcpy(head.magic, kMagic, sizeof kMagic);
  head.w = static_cast<uint32_t>(w);
  head.h = static_cast<uint32_t>(h);
  head.digest = digest.value();
  return head;
}

bool RasterEntry::headerFits(const Header& head, int w, int h) {
  return std::memcmp(head.magic, kMagic, sizeof kMagic) == 0 &&
         head.w == static_cast<uint32_t>(w) && head.h == static_cast<uint32_t>(h);
}

}  // namespace vm
