#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vm {

/// The layout of one raster disk cache entry: a header (magic, size, digest of the rows) and
/// then the ARGB8888 rows, w × 4 bytes each, nothing between or after them.
class RasterEntry {
 public:
  struct Header {
    char magic[8];
    uint32_t w, h;
    uint64_t digest;
  };

  /// Digest of the rows, fed in order: a damaged byte anywhere changes it.
  class Digest {
   public:
    void add(const char* bytes, size_t n);
    uint64_t value() const;

   private:
    uint64_t h_ = 0x9E3779B97F4A7C15ull;
    uint64_t n_ = 0;
  };

  /// The header of an entry of w × h pixels holding `pixels` (the rows back to back).
  static Header header(int w, int h, const std::string& pixels);
  /// The header of an entry of w × h pixels whose rows have `digest`.
  static Header header(int w, int h, const Digest& digest);
  /// Whether `head` is of this format and of exactly w × h pixels.
  static bool headerFits(const Header& head, int w, int h);
  /// The whole file's length for w × h pixels.
  static uint64_t fileBytes(int w, int h) {
    return sizeof(Header) + static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
  }
};

}  // namespace vm
