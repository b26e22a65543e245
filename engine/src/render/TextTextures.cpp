#include "render/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "render/Fonts.h"
#include "velmora/Log.h"

namespace vm {

namespace {

constexpr const char* kEllipsis = "…";

// The length of the longest prefix of `s` that ends on a UTF-8 character boundary and is at
// most `limit` bytes.
size_t cutAt(std::string_view s, size_t limit) {
  if (s.size() <= limit) return s.size();
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// `line` shortened, with an ellipsis, until it is at most `maxWidth` wide.
void fitWidth(TextLine& line, int maxWidth, const TextMeasure& measure) {
  if (line.width <= maxWidth) return;
  // Binary search over byte lengths: a long line costs a few dozen measures, not one a byte.
  size_t lo = 0, hi = line.text.size();
  while (lo < hi) {
    size_t mid = cutAt(line.text, (lo + hi + 1) / 2);
    if (mid <= lo) break;
    if (measure(line.text.substr(0, mid) + kEllipsis) <= maxWidth)
      lo = mid;
    else
      hi = mid - 1;
  }
  line.text = line.text.substr(0, cutAt(line.text, lo)) + kEllipsis;
  line.width = measure(line.text);
}

}  // namespace

TextBlock layoutText(TTF_Font* font, std::string_view text, int wrapWidth, float lineSpacing) {
  TextBlock block;
  if (!font) return block;
  std::string scratch;
  auto measure = [&](std::string_view s) {
    scratch.assign(s);
    int w = 0, h = 0;
    TTF_SizeUTF8(font, scratch.c_str(), &w, &h);
    return w;
  };
  // Laying out and rendering cost per character: a long text is cut before either.
  std::string cut;
  if (text.size() > kMaxTextBytes) {
    cut.assign(text.substr(0, cutAt(text, kMaxTextBytes)));
    cut += kEllipsis;
    text = cut;
  }
  block.lines = wrapText(text, std::min(wrapWidth, kMaxTextSide), measure);
  block.lineStep = std::max(
      1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * std::max(0.0f, lineSpacing))));
  // Only what fits the largest block is kept; the last kept line says there was more.
  size_t fit =
      1 + static_cast<size_t>(std::max(0, kMaxTextSide - TTF_FontHeight(font)) / block.lineStep);
  if (block.lines.size() > fit) {
    block.lines.resize(fit);
    block.lines.back().text += kEllipsis;
    block.lines.back().width = measure(block.lines.back().text);
  }
  for (auto& l : block.lines) fitWidth(l, kMaxTextSide, measure);
  for (auto& l : block.lines) block.width = std::max(block.width, l.width);
  int n = static_cast<int>(block.lines.size());
  block.height = n == 0 ? 0 : TTF_FontHeight(font) + (n - 1) * block.lineStep;
  return block;
}

const CachedTexture* TextTextures::get(const TextRequest& r) {
  if (r.text.empty() || r.pixelSize <= 0) return nullptr;
  std::string key;
  key.reserve(r.text.size() + 32);
  key.append(r.text);
  // Keeps digits at the end of the text apart from the size: "a1" at 28 must not equal "a" at 128.
  key += '\x1f';
  key += std::to_string(r.pixelSize) + (r.bold ? "b" : "r") + std::to_string(r.wrapWidth) + "a" +
         std::to_string(r.hAlign) + "s" + std::to_string(std::lround(r.lineSpacing * 1000));
  if (auto* t = cache_.find(key)) return t;

  TTF_Font* font = Fonts::instance().text(r.pixelSize, r.bold);
  if (!font) return nullptr;
  TextBlock block = layoutText(font, r.text, r.wrapWidth, r.lineSpacing);
  if (block.width <= 0 || block.height <= 0) return nullptr;

  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // Transparent white underneath: blending white lines onto it keeps every pixel white, so
  // overlapping lines (tight line spacing) merge without dark seams.
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
  int y = 0;
  for (auto& line : block.lines) {
    if (!line.text.empty()) {
      SDL_Surface* s =
          TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (s) {
        int free = block.width - s->w;
        // In a block 100 wide, a line of 60 starts at 0, 20 or 40.
        int x = r.hAlign == 0 ? 0 : r.hAlign == 2 ? free : free / 2;
        SDL_Rect dst{x, y, s->w, s->h};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, nullptr, out, &dst);
        SDL_FreeSurface(s);
      } else {
        Log::error(std::string("text not rendered: ") + TTF_GetError());
      }
    }
    // Empty and failed lines advance too, so the lines below keep their places.
    y += block.lineStep;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, out);
  int w = out->w, h = out->h;
  SDL_FreeSurface(out);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  ++rendered_;
  return &cache_.insert(key, {t, w, h});
}

}  // namespace vm
