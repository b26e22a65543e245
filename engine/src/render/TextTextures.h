#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TextLayout.h"
#include "TextureCache.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace vm {

/// What a piece of text is rendered from; equal requests share one texture.
struct TextRequest {
  std::string_view text;
  int pixelSize = 28;
  bool bold = false;
  int wrapWidth = 0;  ///< pixels; 0 = no wrapping
  int hAlign = 1;     ///< lines inside the block: 0 left, 1 centre, 2 right
  float lineSpacing = 1;
};

/// Text broken into lines and measured, in pixels.
struct TextBlock {
  std::vector<TextLine> lines;
  int width = 0, height = 0;
  int lineStep = 0;  ///< distance between line tops
};

/// Bytes of one text that are laid out; the rest is cut and shown as "…". Far past any text
/// of the game, and a bound on the time and memory one Text can take.
inline constexpr size_t kMaxTextBytes = 16384;
/// Pixels a laid-out block may span either way; lines past it are cut with "…".
inline constexpr int kMaxTextSide = 4096;

/// Lays text out with `font` (wrapping at wrapWidth when > 0), within kMaxTextBytes and
/// kMaxTextSide.
TextBlock layoutText(TTF_Font* font, std::string_view text, int wrapWidth, float lineSpacing);

/// Rendered text textures of one renderer, white (the colour is applied when drawing, so a
/// colour change never re-renders), least recently used dropped first.
class TextTextures {
 public:
  explicit TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  /// The texture of the request; nullptr when there is nothing to draw or no font.
  const CachedTexture* get(const TextRequest& request);
  size_t textureCount() const { return cache_.size(); }
  /// Texts rendered so far.
  int64_t rendered() const { return rendered_; }

  static constexpr size_t kMaxTexts = 256;
  /// Bounds: the texts of the screens on show and of the last level or two (a level screen's
  /// texts take under 1.2 MB, the whole privacy dialog about 2 MB); older ones are rendered
  /// again.
  static constexpr size_t kMaxBytes = size_t{4} << 20;

 private:
  SDL_Renderer* renderer_;
  TextureCache cache_{kMaxTexts, kMaxBytes};
  int64_t rendered_ = 0;
};

}  // namespace vm
