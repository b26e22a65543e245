/*
 * Makes SDL textures from SVG, PNG and emoji sources and keeps them in two caches, SVG rasters
 * keyed by path, size and part, the others by path alone. get() serves a frame: it returns a
 * cached texture, takes over a raster asked of the worker, or makes the picture itself, trying the
 * disk cache first for large SVG rasters. prefetch() gives the same SVG work to the worker, and
 * the atomic state in MadePicture settles which side makes a picture. Every texture is created in
 * keep(), which the worker's task does not call. A source recorded by fail() is not tried again.
 */
#include "render/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "render/Fonts.h"
#include "render/RasterDiskCache.h"
#include "render/RasterMemory.h"
#include "render/SpriteSource.h"
#include "render/SvgRoot.h"
#include "render/TextLayout.h"
#include "velmora/Device.h"
#include "velmora/Log.h"

namespace vm {

std::string svgAtSize(const std::string& svg, int w, int h, float nativeW, float nativeH) {
  return SvgRoot::atSize(svg, w, h, nativeW, nativeH);
}

namespace {

// Atomic because the worker and a frame may rasterise at the same time.
std::atomic<int64_t> svgRasterisationCount{0};

// The rasteriser accepts almost anything and draws nothing for a damaged file, so a file that
// is cut short or is no SVG at all is caught here, where the error can name it.
bool looksLikeSvg(const std::string& text) {
  if (!SvgRoot::present(text)) return false;
  // Trailing white space is skipped, so a document ending in a newline passes, while one cut in
  // the middle of a tag does not end in '>' and is refused.
  size_t last = text.find_last_not_of(" \t\r\n");
  if (last == std::string::npos || text[last] != '>') return false;
  // A self-closing root has no end tag, so a final "/>" is accepted too.
  return text.find("</svg>") != std::string::npos || text.compare(last - 1, 2, "/>") == 0;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {
  RasterMemory::returnLargeBlocks();
  IMG_Init(IMG_INIT_PNG);
  worker_.start();
}

// Defined here because the header only forward-declares RasterDiskCache, and destroying disk_
// needs the complete type.
SpriteTextures::~SpriteTextures() = default;

int64_t SpriteTextures::svgRasterisations() { return svgRasterisationCount.load(); }

RasterDiskCache& SpriteTextures::disk() {
  if (!disk_) {
#ifdef __EMSCRIPTEN__
    // The browser's data folder is copied to IndexedDB on every save: memory only there.
    std::string data;
#else
    std::string data = Device::dataDir();
#endif
    // An empty data path is passed on as it is; with the suffix added it would become
    // "/cache/raster" at the root of the file system.
    disk_ = std::make_unique<RasterDiskCache>(data.empty() ? data : data + "/cache/raster");
  }
  return *disk_;
}

SDL_Surface* SpriteTextures::svgSurface(const SpriteSource& s, int w, int h,
                                        const PicturePart& part, bool& keepOnDisk) {
  keepOnDisk = false;
  // Worth is judged by the pixels that are kept: a 200 x 100 part of a 4000 x 2000 picture counts
  // as 200 x 100.
  int shownW = part.whole() ? w : part.w, shownH = part.whole() ? h : part.h;
  if (!RasterDiskCache::worthKeeping(shownW, shownH)) return rasteriseSvg(s, w, h, part);
  if (SDL_Surface* kept = disk().load(s.file, shownW, shownH, part.name())) {
    ++diskHits_;
    return kept;
  }
  SDL_Surface* surface = rasteriseSvg(s, w, h, part);
  // Set only for a fresh raster, so one just read from disk is not written back.
  keepOnDisk = surface != nullptr;
  return surface;
}

void SpriteTextures::fail(const SpriteSource& s, const std::string& why) {
  // The insert fails for a path already recorded, which keeps the log to one line per source.
  // release() does not clear the record.
  if (!failed_.insert(s.path).second) return;
  std::string where = s.file.empty() ? s.path : s.path + " (" + s.file + ")";
  Log::error("sprite " + where + " cannot be drawn: " + why);
}

namespace {

// True when no pixel is even partly transparent (backgrounds, most PNG photos).
bool isOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  // Other pixel sizes are not examined; "not opaque" is the cautious answer, as an opaque picture
  // may cause the draws under it to be left out.
  if (s->format->BytesPerPixel != 4) return false;
  const Uint32 amask = s->format->Amask;
  SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    // With an alpha mask of 0xFF000000, the pixel 0xFE102030 gives 0xFE000000, which differs from
    // the mask, so one such pixel settles the answer.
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

// Takes ownership of `surface` on every path: it is freed here or handed to the disk cache.
const CachedTexture* SpriteTextures::keep(TextureCache& cache, const std::string& key,
                                          SDL_Surface* surface, const std::string& storeFile,
                                          const std::string& part) {
  // In the frame's own pixel format a copy needs no per-pixel conversion in software.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    // A failed conversion is not an error: the texture is then made from the surface in its old
    // format.
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
      SDL_FreeSurface(surface);
      surface = converted;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  // Size and opacity are read now because the surface is given away or freed just below.
  int w = surface->w, h = surface->h;
  bool opaque = isOpaque(surface);
  // The texture has its own copy: the raster itself goes to the disk cache's writer.
  if (t && !storeFile.empty())
    disk().keep(storeFile, surface, part);
  else
    SDL_FreeSurface(surface);
  // Not recorded through fail(), so a later frame tries this picture again.
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  ++rasterised_;
  return &cache.insert(key, {t, w, h, opaque});
}

// The text is shared rather than copied: release() may drop the map entry while a worker task
// still reads the same string.
std::shared_ptr<const std::string> SpriteTextures::svgText(const SpriteSource& s) {
  if (auto it = svgText_.find(s.path); it != svgText_.end()) return it->second;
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
  auto text = std::make_shared<const std::string>(ss.str());
  svgText_.emplace(s.path, text);
  return text;
}

SDL_Surface* rasteriseSvgText(const std::string& svg, int w, int h, float nativeW, float nativeH,
                              std::string& why) {
  svgRasterisationCount.fetch_add(1, std::memory_order_relaxed);
  std::string sized = svgAtSize(svg, w, h, nativeW, nativeH);
  // SDL reads straight from `sized` without copying it, so the string must live until the stream
  // is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    why = std::string("not a valid SVG (") + IMG_GetError() + ")";
    return nullptr;
  }
  return surface;
}

SDL_Surface* cutToPart(SDL_Surface* surface, const PicturePart& part) {
  if (!surface || part.whole()) return surface;
  SDL_Rect from{part.x, part.y, part.w, part.h}, all{0, 0, surface->w, surface->h}, both;
  SDL_Surface* cut = nullptr;
  // The part must lie wholly inside the surface. On one 400 pixels wide, a part at x = 350 with w
  // = 100 overlaps by only 50, so no copy is made and the result is null.
  if (SDL_IntersectRect(&from, &all, &both) && both.w == part.w && both.h == part.h)
    cut = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, surface->format->format);
  if (cut && surface->format->BytesPerPixel == 4) {
    // Copied row by row because the two pitches differ. With x = 10, y = 20 and a source pitch of
    // 1600, the first row starts at byte 20 * 1600 + 10 * 4 = 32040.
    for (int y = 0; y < part.h; ++y)
      std::memcpy(static_cast<char*>(cut->pixels) + static_cast<ptrdiff_t>(y) * cut->pitch,
                  static_cast<const char*>(surface->pixels) +
                      static_cast<ptrdiff_t>(part.y + y) * surface->pitch + part.x * 4,
                  static_cast<size_t>(part.w) * 4);
  } else if (cut) {
    SDL_FreeSurface(cut);
    cut = nullptr;
  }
  SDL_FreeSurface(surface);
  return cut;
}

// The whole picture is rasterised before cutting, so a part has the same pixels as the full
// raster. A bad document is recorded as failed; a failed cut just returns null and may be tried
// again.
SDL_Surface* SpriteTextures::rasteriseSvg(const SpriteSource& s, int w, int h,
                                          const PicturePart& part) {
  auto text = svgText(s);
  if (!text) return nullptr;
  std::string why;
  SDL_Surface* surface = rasteriseSvgText(*text, w, h, s.nativeSize.x, s.nativeSize.y, why);
  if (!surface) {
    fail(s, why);
    return nullptr;
  }
  return cutToPart(surface, part);
}

// A picture asked of the worker. Whoever moves it out of Waiting first makes it: the worker
// (Making, then Made) or a frame that needs it now (Taken); a frame that finds it Making waits.
struct SpriteTextures::MadePicture {
  enum State : int { Waiting, Making, Made, Taken };
  std::atomic<int> state{Waiting};
  SDL_Surface* surface = nullptr;  // set before Made, then owned by whoever takes it
  bool rasterised = false;         // not read from the disk cache, so worth keeping there
  std::string storeFile;           // the SVG file whose disk entry a fresh raster becomes
  PicturePart part;
  // Frees a raster nobody collected; takeOver() leaves null here when it takes the surface.
  ~MadePicture() {
    if (surface) SDL_FreeSurface(surface);
  }
};

namespace {

// For path "ui/star" at 64 x 32 the key is "ui/star@64x32", with ":" and the part's name added for
// a part. Starting with the path lets release() and rasterSizes() match by prefix.
std::string svgKey(const std::string& path, int w, int h, const PicturePart& part) {
  std::string key = path + "@" + std::to_string(w) + "x" + std::to_string(h);
  return part.whole() ? key : key + ":" + part.name();
}

}  // namespace

void SpriteTextures::prefetch(const SpriteSource& s, int w, int h, const PicturePart& asked) {
  if (s.kind != SpriteSource::Kind::Svg || failed_.count(s.path)) return;
  // A part is measured in pixels of the asked size. If 5000 is clamped to 4096 those coordinates
  // no longer fit, so the whole picture is made instead. get() applies the same rule, or their
  // keys would not match.
  PicturePart part = w <= 4096 && h <= 4096 ? asked : PicturePart{};
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  std::string key = svgKey(s.path, w, h, part);
  if (svg_.contains(key) || inFlight_.count(key)) return;
  // Read on the calling thread, since svgText_ and failed_ have no lock; the task gets only the
  // shared text.
  auto text = svgText(s);
  if (!text) return;
  int shownW = part.whole() ? w : part.w, shownH = part.whole() ? h : part.h;
  // The disk cache is created here, before posting, so the worker never runs the lazy creation in
  // disk().
  RasterDiskCache* disk = RasterDiskCache::worthKeeping(shownW, shownH) ? &this->disk() : nullptr;
  auto made = std::make_shared<MadePicture>();
  made->storeFile = disk ? s.file : std::string();
  made->part = part;
  inFlight_.emplace(key, made);
  worker_.post(
      [made, text, disk, file = s.file, w, h, shownW, shownH, part, native = s.nativeSize] {
        int waiting = MadePicture::Waiting;
        // A frame that moved the state to Taken makes the picture itself, so the task has nothing
        // left to do.
        if (!made->state.compare_exchange_strong(waiting, MadePicture::Making)) return;
        SDL_Surface* surface = disk ? disk->load(file, shownW, shownH, part.name()) : nullptr;
        if (!surface) {
          std::string why;
          surface = cutToPart(rasteriseSvgText(*text, w, h, native.x, native.y, why), part);
          made->rasterised = surface != nullptr;
        }
        // In the frame's format here, so the main thread only uploads it.
        if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
          // If this fails the surface is null, which takeOver() reports as a picture not made.
          SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
          SDL_FreeSurface(surface);
          surface = argb;
        }
        made->surface = surface;
        // The release order pairs with the acquire loads in takeOver(): whoever sees Made also
        // sees `surface` and `rasterised` as set above.
        made->state.store(MadePicture::Made, std::memory_order_release);
        made->state.notify_all();
      },
      [this, made, key] {
        // get() may have removed the entry already, and a newer request may stand under the same
        // key; comparing pointers makes sure only this request is collected.
        if (auto it = inFlight_.find(key); it != inFlight_.end() && it->second == made) {
          inFlight_.erase(it);
          takeOver(made, key);
        }
      });
}

const CachedTexture* SpriteTextures::takeOver(const std::shared_ptr<MadePicture>& made,
                                              const std::string& key) {
  int waiting = MadePicture::Waiting;
  // Winning this exchange means the worker had not started and now will not, so the caller must
  // make the picture.
  if (made->state.compare_exchange_strong(waiting, MadePicture::Taken)) return nullptr;
  for (int state; (state = made->state.load(std::memory_order_acquire)) == MadePicture::Making;)
    made->state.wait(state, std::memory_order_acquire);
  // No failure is logged here; get() goes on to make the picture itself and records the reason if
  // that fails as well.
  if (!made->surface) return nullptr;
  // The exchange hands the surface to keep() and stops the destructor from freeing it again. A
  // raster that came from disk passes no store file.
  return keep(svg_, key, std::exchange(made->surface, nullptr),
              made->rasterised ? made->storeFile : std::string(), made->part.name());
}

// Requests in flight are left alone, so a picture prefetched under this prefix can still enter the
// cache afterwards.
void SpriteTextures::release(const std::string& prefix) {
  auto under = [&prefix](const std::string& key) { return key.rfind(prefix, 0) == 0; };
  svg_.removeIf(under);
  fixed_.removeIf(under);
  std::erase_if(svgText_, [&](const auto& entry) { return under(entry.first); });
}

namespace {

// Adds the lifetime of this object to a nanosecond total.
class Stopwatch {
 public:
  explicit Stopwatch(int64_t& total) : total_(total), start_(SDL_GetPerformanceCounter()) {}
  ~Stopwatch() {
    // Worked out in double so the product cannot overflow an integer: 30000 ticks at 10 MHz give
    // 30000 * 1e9 / 1e7 = 3000000 ns.
    total_ += static_cast<int64_t>(static_cast<double>(SDL_GetPerformanceCounter() - start_) * 1e9 /
                                   static_cast<double>(SDL_GetPerformanceFrequency()));
  }

 private:
  int64_t& total_;
  Uint64 start_;
};

}  // namespace

const CachedTexture* SpriteTextures::get(const SpriteSource& s, int w, int h,
                                         const PicturePart& part) {
  if (failed_.count(s.path)) return nullptr;
  if (!s.problem.empty()) {
    fail(s, s.problem);
    return nullptr;
  }
  switch (s.kind) {
    case SpriteSource::Kind::Svg: {
      PicturePart shown = w <= 4096 && h <= 4096 ? part : PicturePart{};
      w = std::clamp(w, 1, 4096);
      h = std::clamp(h, 1, 4096);
      std::string key = svgKey(s.path, w, h, shown);
      if (auto* t = svg_.find(key)) return t;
      // Started after the cache lookup, so hits cost no time in the total, but waiting for the
      // worker counts.
      Stopwatch watch(pictureNanos_);
      if (auto it = inFlight_.find(key); it != inFlight_.end()) {
        auto made = std::move(it->second);
        // Removed before the takeover, so the worker's completion callback finds no entry and does
        // not collect the picture a second time.
        inFlight_.erase(it);
        if (auto* t = takeOver(made, key)) return t;
      }
      bool keepOnDisk = false;
      SDL_Surface* surface = svgSurface(s, w, h, shown, keepOnDisk);
      return surface ? keep(svg_, key, surface, keepOnDisk ? s.file : std::string(), shown.name())
                     : nullptr;
    }
    case SpriteSource::Kind::Png: {
      // The requested size plays no part here: one texture serves all drawn sizes.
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
      // Only the first code point is checked against the font, even when the glyph text is a
      // longer sequence.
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
  // The "@" keeps "ui/star" from matching keys of "ui/star2". For a cached part, the size listed
  // is that of the part.
  std::string prefix = source.path + "@";
  svg_.forEach([&](const std::string& key, const CachedTexture& t) {
    if (key.rfind(prefix, 0) == 0) out.emplace_back(t.w, t.h);
  });
  return out;
}

}  // namespace vm
