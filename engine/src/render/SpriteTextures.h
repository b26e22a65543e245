#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "PictureSize.h"
#include "TextureCache.h"
#include "velmora/Worker.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace vm {

class SpriteSource;
class RasterDiskCache;

/// Turns sprite sources into textures of one renderer and keeps them: an SVG once per drawn
/// pixel size (least recently used sizes dropped), a PNG or an emoji glyph once.
class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer);
  ~SpriteTextures();

  /// The texture for `source` drawn at w × h pixels (of an SVG, only `part` of it when given);
  /// nullptr (logged once per source) when the picture cannot be made.
  const CachedTexture* get(const SpriteSource& source, int w, int h, const PicturePart& part = {});

  size_t textureCount() const { return svg_.size() + fixed_.size(); }
  /// Pictures turned into textures so far (SVG rasters, PNG and emoji loads).
  int64_t rasterised() const { return rasterised_; }
  /// Large SVG rasters read back from the disk cache instead of being rasterised.
  int64_t diskHits() const { return diskHits_; }
  /// Wall time spent making sprite pictures (rasterising, reading files) by every instance
  /// of this process, in nanoseconds: what a cold first frame pays for its pictures.
  static int64_t pictureNanos() { return pictureNanos_; }
  /// SVG rasterisations by every instance of this process, on any thread.
  static int64_t svgRasterisations();
  /// Starts making the SVG picture of `source` at w × h pixels on the picture worker, unless
  /// it is made or on its way; it is ready for a later frame (PNG and emoji: nothing to do).
  /// A frame that needs it first takes it over: it waits for the worker when the picture is
  /// being made, and makes it itself when the worker has not started it.
  void prefetch(const SpriteSource& source, int w, int h, const PicturePart& part = {});
  /// Pictures started by prefetch and not yet made.
  size_t pendingPrefetches() const { return inFlight_.size(); }
  /// Drops the pictures (and the kept SVG text) of sources whose load path starts with
  /// `prefix`, except those drawn in the current frame.
  void release(const std::string& prefix);
  /// The pixel sizes an SVG source is cached at.
  std::vector<std::pair<int, int>> rasterSizes(const SpriteSource& source) const;

  /// Bounds of the SVG raster cache: about the pictures of the screens on show, a level and
  /// the next one made ahead (a level screen's frame draws 11-15 MB of them, a full-screen
  /// raster is 4-5 MB); older ones are made again.
  static constexpr size_t kMaxSvgRasters = 256;
  static constexpr size_t kMaxSvgBytes = size_t{24} << 20;

 private:
  /// Rasterised at w × h, cut to `part`.
  SDL_Surface* rasteriseSvg(const SpriteSource& s, int w, int h, const PicturePart& part);
  /// The file's text, read and checked once (null, logged, when it is no SVG).
  std::shared_ptr<const std::string> svgText(const SpriteSource& s);
  /// A large raster from the disk cache, else rasterised (and kept there for the next start).
  SDL_Surface* svgSurface(const SpriteSource& s, int w, int h, const PicturePart& part,
                          bool& keepOnDisk);
  RasterDiskCache& disk();
  /// Makes the texture of `surface` (which it frees) and caches it; with `storeFile`, the
  /// raster (`part` of that SVG file's picture) is kept on disk afterwards.
  const CachedTexture* keep(TextureCache& cache, const std::string& key, SDL_Surface* surface,
                            const std::string& storeFile = {}, const std::string& part = {});
  void fail(const SpriteSource& s, const std::string& why);
  struct MadePicture;
  /// The texture of a picture the worker was asked for, once it is made; null when the
  /// worker had not started it (it will not now) or could not make it.
  const CachedTexture* takeOver(const std::shared_ptr<MadePicture>& made, const std::string& key);

  SDL_Renderer* renderer_;
  TextureCache svg_{kMaxSvgRasters, kMaxSvgBytes};
  TextureCache fixed_{SIZE_MAX, SIZE_MAX};
  // File contents by load path; shared with the picture worker's tasks.
  std::unordered_map<std::string, std::shared_ptr<const std::string>> svgText_;
  // Cache keys the worker was asked to make, not yet handed over.
  std::unordered_map<std::string, std::shared_ptr<MadePicture>> inFlight_;
  std::unordered_set<std::string> failed_;
  int64_t rasterised_ = 0;
  int64_t diskHits_ = 0;
  static inline int64_t pictureNanos_ = 0;
  std::unique_ptr<RasterDiskCache> disk_;  // made at the first large raster
  // Last: stopped first, so no task outlives what it uses and unfinished ones are dropped.
  Worker worker_{"pictures"};
};

/// An SVG document rasterised at exactly w × h pixels in ARGB8888, or null with `why` set.
/// Touches no shared state: callable from any thread.
SDL_Surface* rasteriseSvgText(const std::string& svg, int w, int h, float nativeW, float nativeH,
                              std::string& why);
/// `part` of `surface` as a surface of its own (the same pixels); frees `surface`. The whole
/// surface when `part` is whole; null when the copy cannot be made.
SDL_Surface* cutToPart(SDL_Surface* surface, const PicturePart& part);

/// The SVG document re-sized to exactly w × h pixels, stretched (no aspect kept), so the
/// rasteriser draws it at the size it is shown. `native` is used when it has no viewBox.
std::string svgAtSize(const std::string& svg, int w, int h, float nativeW, float nativeH);

}  // namespace vm
