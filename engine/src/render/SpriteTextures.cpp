#include "render/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "render/Fonts.h"
#include "render/RasterDiskCache.h"
#include "render/SpriteSource.h"
#include "render/TextLayout.h"
#include "velmora/Device.h"
#include "velmora/Log.h"

namespace vm {

std::string svgAtSize(const std::string& svg, int w, int h, float nativeW, float nativeH) {
  static const std::regex open("<svg[\\s>]");
  std::smatch m;
  if (!std::regex_search(svg, m, open)) return svg;
  size_t start = static_cast<size_t>(m.position(0));
  size_t end = svg.find('>', start);
  if (end == std::string::npos) return svg;
  std::string tag = svg.substr(start, end - start);
  static const std::regex sizing(
      "\\s(width|height|preserveAspectRatio)\\s*=\\s*(\"[^\"]*\"|'[^']*')");
  tag = std::regex_replace(tag, sizing, "");
  static const std::regex viewBox("\\sviewBox\\s*=");
  std::ostringstream extra;
  extra << " width=\"" << w << "\" height=\"" << h << "\" preserveAspectRatio=\"none\"";
  if (!std::regex_search(tag, viewBox))
    extra << " viewBox=\"0 0 " << nativeW << ' ' << nativeH << '"';
  tag.insert(4, extra.str());
  return svg.substr(0, start) + tag + svg.substr(end);
}

namespace {

// The rasteriser accepts almost anything and draws nothing for a damaged file, so a file that
// is cut short or is no SVG at all is caught here, where the error can name it.
bool looksLikeSvg(const std::string& text) {
  static const std::regex root("<svg[\\s>/]");
  if (!std::regex_search(text, root)) return false;
  size_t last = text.find_last_not_of(" \t\r\n");
  if (last == std::string::npos || text[last] != '>') return false;
  return text.find("</svg>") != std::string::npos || text.compare(last - 1, 2, "/>") == 0;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {
  IMG_Init(IMG_INIT_PNG);
}

SpriteTextures::~SpriteTextures() = default;

RasterDiskCache& SpriteTextures::disk() {
  if (!disk_) {
#ifdef __EMSCRIPTEN__
    // The browser's data folder is copied to IndexedDB on every save: memory only there.
    std::string data;
#else
    std::string data = Device::dataDir();
#endif
    disk_ = std::make_unique<RasterDiskCache>(data.empty() ? data : data + "/cache/raster");
  }
  return *disk_;
}

SDL_Surface* SpriteTextures::svgSurface(const SpriteSource& s, int w, int h) {
  if (!RasterDiskCache::worthKeeping(w, h)) return rasteriseSvg(s, w, h);
  if (SDL_Surface* kept = disk().load(s.file, w, h)) {
    ++diskHits_;
    return kept;
  }
  SDL_Surface* surface = rasteriseSvg(s, w, h);
  if (surface) disk().store(s.file, *surface);
  return surface;
}

void SpriteTextures::fail(const SpriteSource& s, const std::string& why) {
  if (!failed_.insert(s.path).second) return;
  std::string where = s.file.empty() ? s.path : s.path + " (" + s.file + ")";
  Log::error("sprite " + where + " cannot be drawn: " + why);
}

namespace {

// True when no pixel is even partly transparent (backgrounds, most PNG photos).
bool isOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (s->format->BytesPerPixel != 4) return false;
  const Uint32 amask = s->format->Amask;
  SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace

const CachedTexture* SpriteTextures::keep(TextureCache& cache, const std::string& key,
                                          SDL_Surface* surface) {
  // In the frame's own pixel format a copy needs no per-pixel conversion in software.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
      SDL_FreeSurface(surface);
      surface = converted;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  int w = surface->w, h = surface->h;
  bool opaque = isOpaque(surface);
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  ++rasterised_;
  return &cache.insert(key, {t, w, h, opaque});
}

SDL_Surface* SpriteTextures::rasteriseSvg(const SpriteSource& s, int w, int h) {
  auto it = svgText_.find(s.path);
  if (it == svgText_.end()) {
    std::ifstream in(s.file, std::ios::binary);
    if (!in) {
      fail(s, "file unreadable");
      return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!looksLikeSvg(ss.str())) {
      fail(s, "not an SVG document (no complete <svg> element)");
      return nullptr;
    }
    it = svgText_.emplace(s.path, ss.str()).first;
  }
  std::string sized = svgAtSize(it->second, w, h, s.nativeSize.x, s.nativeSize.y);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) fail(s, std::string("not a valid SVG (") + IMG_GetError() + ")");
  return surface;
}

namespace {

// Adds the lifetime of this object to a nanosecond total.
class Stopwatch {
 public:
  explicit Stopwatch(int64_t& total) : total_(total), start_(SDL_GetPerformanceCounter()) {}
  ~Stopwatch() {
    total_ += static_cast<int64_t>(static_cast<double>(SDL_GetPerformanceCounter() - start_) * 1e9 /
                                   static_cast<double>(SDL_GetPerformanceFrequency()));
  }

 private:
  int64_t& total_;
  Uint64 start_;
};

}  // namespace

const CachedTexture* SpriteTextures::get(const SpriteSource& s, int w, int h) {
  if (failed_.count(s.path)) return nullptr;
  if (!s.problem.empty()) {
    fail(s, s.problem);
    return nullptr;
  }
  switch (s.kind) {
    case SpriteSource::Kind::Svg: {
      w = std::clamp(w, 1, 4096);
      h = std::clamp(h, 1, 4096);
      std::string key = s.path + "@" + std::to_string(w) + "x" + std::to_string(h);
      if (auto* t = svg_.find(key)) return t;
      Stopwatch watch(pictureNanos_);
      SDL_Surface* surface = svgSurface(s, w, h);
      return surface ? keep(svg_, key, surface) : nullptr;
    }
    case SpriteSource::Kind::Png: {
      if (auto* t = fixed_.find(s.path)) return t;
      Stopwatch watch(pictureNanos_);
      SDL_Surface* surface = IMG_Load(s.file.c_str());
      if (!surface) {
        fail(s, std::string("not a readable PNG (") + IMG_GetError() + ")");
        return nullptr;
      }
      return keep(fixed_, s.path, surface);
    }
    case SpriteSource::Kind::Emoji: {
      if (auto* t = fixed_.find(s.path)) return t;
      Stopwatch watch(pictureNanos_);
      TTF_Font* font = Fonts::instance().emoji();
      if (!font) {
        fail(s, "no colour emoji font");
        return nullptr;
      }
      size_t i = 0;
      char32_t first = nextCodePoint(s.glyph, i);
      if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(first))) {
        fail(s, "the emoji font has no such glyph");
        return nullptr;
      }
      SDL_Surface* surface =
          TTF_RenderUTF8_Blended(font, s.glyph.c_str(), SDL_Color{255, 255, 255, 255});
      if (!surface) {
        fail(s, std::string("emoji not rendered (") + TTF_GetError() + ")");
        return nullptr;
      }
      return keep(fixed_, s.path, surface);
    }
  }
  return nullptr;
}

std::vector<std::pair<int, int>> SpriteTextures::rasterSizes(const SpriteSource& source) const {
  std::vector<std::pair<int, int>> out;
  std::string prefix = source.path + "@";
  svg_.forEach([&](const std::string& key, const CachedTexture& t) {
    if (key.rfind(prefix, 0) == 0) out.emplace_back(t.w, t.h);
  });
  return out;
}

}  // namespace vm
