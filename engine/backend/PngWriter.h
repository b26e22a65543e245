#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vm {

/// Encodes 8-bit RGBA pictures as PNG for screenshots. Rows are stored unfiltered and deflated
/// at the fastest level (libdeflate's, else zlib's): a full frame takes a few milliseconds where
/// libpng's defaults took tens, and a screenshot is read by people and tests, not shipped, so
/// its size matters little.
class PngWriter {
 public:
  /// How the source's pixels are laid out in memory.
  enum class Layout {
    Rgba,      ///< bytes R, G, B, A
    Argb8888,  ///< native 32-bit words 0xAARRGGBB (SDL_PIXELFORMAT_ARGB8888)
  };

  /// The PNG file of a w × h picture whose rows start `pitch` bytes apart; empty (with `why`
  /// set) when it cannot be made.
  static std::vector<uint8_t> encode(const uint8_t* pixels, int w, int h, int pitch, Layout layout,
                                     std::string& why);
  /// Encodes and writes to `path`; false with `why` set when either fails.
  static bool write(const std::string& path, const uint8_t* pixels, int w, int h, int pitch,
                    Layout layout, std::string& why);
  /// Encodes into `file`, open for writing at `path`, and closes it; after a failed write the
  /// half-written file is removed (a regular file only: a device named as the path stays).
  static bool writeAndClose(std::FILE* file, const std::string& path, const uint8_t* pixels, int w,
                            int h, int pitch, Layout layout, std::string& why);

  /// Larger sides are refused: the encoder holds one picture in memory.
  static constexpr int kMaxSide = 16384;
};

}  // namespace vm
