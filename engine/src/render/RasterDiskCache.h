#pragma once
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace vm {

/// Rasters of large SVG pictures kept as files in a folder, so a later start reads the pixels
/// instead of rasterising them again. An entry is found by the SVG file's path, size and
/// modification time, the raster size and the rasteriser's version: any change misses.
/// An entry is the raw ARGB8888 rows behind a small header: no encoder runs, so writing needs no
/// SDL call and happens on a thread of its own (the destructor waits for it), and reading is a
/// plain copy.
class RasterDiskCache {
 public:
  /// `dir` is created on the first store; empty turns the cache off.
  explicit RasterDiskCache(std::string dir);
  ~RasterDiskCache();
  RasterDiskCache(const RasterDiskCache&) = delete;
  RasterDiskCache& operator=(const RasterDiskCache&) = delete;

  /// Rasters with fewer pixels are made faster than a PNG is read, so they are not kept.
  static constexpr int64_t kMinPixels = int64_t{256} * 256;
  /// Whether a raster of w × h pixels is worth keeping.
  static bool worthKeeping(int w, int h) { return int64_t{w} * h >= kMinPixels; }

  /// The stored raster of `svgFile` at exactly w × h pixels (ARGB8888), or nullptr when there is
  /// none or it is damaged. The caller owns it.
  SDL_Surface* load(const std::string& svgFile, int w, int h) const;
  /// Keeps a copy of `surface` (as rasterised from `svgFile`); the surface stays the caller's.
  /// Failures only cost the next start a raster.
  void store(const std::string& svgFile, const SDL_Surface& surface);
  /// Waits until every store has reached the disk.
  void flush();
  /// Whether store() writes anything (process-wide; on at first). Reading stays allowed.
  static void allowStores(bool allowed);
  static bool storesAllowed();

  /// The file an entry is kept in; empty when the SVG file cannot be read.
  std::string entryFile(const std::string& svgFile, int w, int h) const;

 private:
  std::string dir_;
  std::vector<std::thread> writers_;
};

}  // namespace vm
