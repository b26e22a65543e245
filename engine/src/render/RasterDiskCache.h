#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

namespace vm {

/// Rasters of large SVG pictures kept as files in a folder, so a later start reads the pixels
/// instead of rasterising them again. An entry is found by the SVG file's path, size and
/// modification time, the raster size and the rasteriser's version: any change misses.
/// An entry is the raw ARGB8888 rows behind a small header with a digest of the rows: no
/// encoder runs, so writing needs no SDL call and happens on a thread of its own, and reading
/// is a plain copy. The folder is bounded (least recently used entries go first); anything in
/// it that is not a regular file is skipped, never opened in a way that could block.
class RasterDiskCache {
 public:
  /// Bytes the folder may hold: about a dozen full-screen rasters.
  static constexpr int64_t kMaxBytes = int64_t{64} << 20;

  /// How long a store waits for a newer size of the same picture.
  static constexpr int kSettleMs = 1000;
  /// Pixels waiting to be written are kept in memory, so they are bounded: past kHurryBytes
  /// the pictures stored for the first time are written at once, oldest first (only a resize,
  /// which stores one picture at size after size, needs the wait), and a store that would take
  /// the waiting set past kMaxWaitingBytes is dropped (it only costs a later start one raster).
  /// A single raster larger than the bound is still kept when nothing else waits.
  static constexpr int64_t kHurryBytes = int64_t{4} << 20;
  static constexpr int64_t kMaxWaitingBytes = int64_t{16} << 20;

  /// `dir` is created on the first store; empty turns the cache off. Parts of entries that a
  /// run which is gone left half-written are removed at once.
  explicit RasterDiskCache(std::string dir, int64_t maxBytes = kMaxBytes,
                           std::chrono::milliseconds settle = std::chrono::milliseconds(kSettleMs));
  ~RasterDiskCache();
  RasterDiskCache(const RasterDiskCache&) = delete;
  RasterDiskCache& operator=(const RasterDiskCache&) = delete;

  /// Rasters with fewer pixels are made faster than a PNG is read, so they are not kept.
  static constexpr int64_t kMinPixels = int64_t{256} * 256;
  /// Whether a raster of w × h pixels is worth keeping.
  static bool worthKeeping(int w, int h) { return int64_t{w} * h >= kMinPixels; }

  /// The stored raster of `svgFile` at exactly w × h pixels (ARGB8888), or nullptr when there is
  /// none or it is damaged (a damaged entry is removed). The caller owns it. `part` names a
  /// part of a larger raster (w × h is then the part's size); empty: the whole picture.
  SDL_Surface* load(const std::string& svgFile, int w, int h, const std::string& part = {}) const;
  /// Keeps a copy of `surface` (as rasterised from `svgFile`); the surface stays the caller's.
  /// The write waits until the picture has stayed at this size for a moment: a size that a
  /// window resize only passed through is replaced by the next one and never written.
  /// Failures only cost the next start a raster.
  void store(const std::string& svgFile, const SDL_Surface& surface);
  /// As store(), taking `surface` over (freed here or after its write): no copy is made when
  /// it is ARGB8888, so the caller's thread pays only for looking up the entry's name.
  void keep(const std::string& svgFile, SDL_Surface* surface, const std::string& part = {});
  /// Writes every waiting store now and returns when they have reached the disk.
  void flush();
  /// Whether store() writes anything (process-wide; on at first). Reading stays allowed.
  static void allowStores(bool allowed);
  static bool storesAllowed();

  /// The file an entry is kept in; empty when the SVG file cannot be read.
  std::string entryFile(const std::string& svgFile, int w, int h,
                        const std::string& part = {}) const;
  /// Bytes of pixels waiting to be written now.
  int64_t waitingBytes() const;

 private:
  struct FreeSurface {
    void operator()(SDL_Surface* s) const;
  };
  using Pixels = std::unique_ptr<SDL_Surface, FreeSurface>;
  struct Job {
    std::string entry;
    Pixels pixels;  // ARGB8888
    int64_t bytes = 0;
    std::chrono::steady_clock::time_point due;
    bool resized = false;  // replaced a waiting size of the same picture
  };
  void enqueue(const std::string& svgFile, std::string entry, Pixels pixels);
  /// The waiting job to write now, or end(); `next` gets the earliest later due time.
  std::map<std::string, Job>::iterator dueJob(std::chrono::steady_clock::time_point& next);
  void run();
  void write(const Job& job) const;
  void trim() const;
  void removeDeadParts() const;

  std::string dir_;
  int64_t maxBytes_;
  std::chrono::milliseconds settle_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::map<std::string, Job> waiting_;  // by SVG file: its newest size only
  int64_t waitingBytes_ = 0;
  bool writing_ = false, flushing_ = false, stop_ = false;
  std::thread writer_;
};

}  // namespace vm
