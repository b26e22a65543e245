#pragma once
#include <string>

#include "velmora/Math.h"

namespace vm {

/// What a Sprite points at: one picture resource, shared by every Sprite of the same path.
/// The renderer keeps rasterised textures for it (per drawn size for SVG).
class SpriteSource {
 public:
  enum class Kind { Svg, Png, Emoji };
  std::string path;   ///< load path as given
  std::string file;   ///< file on disk (Svg, Png)
  std::string glyph;  ///< UTF-8 text (Emoji)
  Kind kind = Kind::Png;
  Vec2 nativeSize{100, 100};
  /// Why the file is refused before decoding (too large, not a regular file), or "".
  std::string problem;
};

}  // namespace vm
