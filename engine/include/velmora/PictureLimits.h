#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "velmora/Math.h"

namespace vm {

/// What the game accepts as a picture file, judged from its size on disk and its header
/// before anything decodes it: a decoder given a huge declared size allocates it all.
class PictureLimits {
 public:
  /// Pixels of the largest picture drawn (a 4096 × 4096 raster is 64 MB).
  static constexpr int64_t kMaxPixels = int64_t{4096} * 4096;
  /// Bytes of the largest picture file; the game's own are a few kilobytes.
  static constexpr int64_t kMaxFileBytes = int64_t{4} << 20;
  /// Bytes of the start of a file that the header checks look at.
  static constexpr size_t kHeadBytes = 4096;

  /// "" when a PNG whose file starts with `head` declares an acceptable size (stored in
  /// `size`), else the problem.
  static std::string checkPngHeader(std::string_view head, Vec2* size = nullptr);
  /// The same for an SVG: its declared width and height, else its viewBox, else 100 × 100.
  static std::string checkSvgHeader(std::string_view head, Vec2* size = nullptr);
  /// Checks the file itself: a regular file (opened without blocking), no larger than
  /// kMaxFileBytes, with an acceptable header; `size` receives the declared size.
  static std::string checkFile(const std::string& file, bool svg, Vec2* size = nullptr);
  /// "" when a picture of w × h pixels may be made, else the problem.
  static std::string checkPixels(double w, double h);
};

}  // namespace vm
