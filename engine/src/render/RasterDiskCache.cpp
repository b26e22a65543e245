/*
 * Keeps rasters of SVG files in a folder and reads them back in place of a new rasterisation. load
 * runs on the caller's thread and takes no lock. store and keep name the entry, then enqueue puts
 * the pixels in waiting_, one job per SVG file; the writer thread in run takes due jobs from
 * there, writes them and trims the folder. mutex_ guards waiting_, waitingBytes_ and the flags,
 * and is released during file work. wake_ tells the writer of new jobs, idle_ tells flush that no
 * job is due.
 */
#include "render/RasterDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "render/RasterEntry.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

// Bounds what load allocates: 8192 × 8192 × 4 bytes is 256 MiB.
constexpr int kMaxSide = 8192;

// 64-bit FNV-1a: stable across runs and builds, unlike std::hash.
uint64_t fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// End of file before n bytes counts as failure, so a short file is not taken for a whole one.
bool readAll(int fd, char* p, size_t n) {
  while (n > 0) {
    ssize_t got = ::read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

bool writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t put = ::write(fd, p, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<size_t>(put);
  }
  return true;
}

// "<16 hex digits>.raster": an entry; "<entry>.part<pid>-<n>": one being written.
bool isEntryName(const std::string& name) {
  if (name.size() != 23 || name.compare(16, 7, ".raster") != 0) return false;
  return std::all_of(name.begin(), name.begin() + 16,
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// For "0123456789abcdef.raster.part4711-3" the entry name ends at 23 and strtol reads 4711 from
// 28, stopping at the dash.
bool isPartOfDeadRun(const std::string& name) {
  size_t at = name.find(".part");
  if (at == std::string::npos || !isEntryName(name.substr(0, at))) return false;
  char* end = nullptr;
  long pid = std::strtol(name.c_str() + at + 5, &end, 10);
  if (pid <= 0 || *end != '-') return false;
  if (pid == ::getpid()) return false;  // another cache of this process may be writing it
  // Signal 0 sends nothing and just tests for the process. EPERM means it exists under another
  // user, so ESRCH alone proves it gone.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::string dir, int64_t maxBytes,
                                 std::chrono::milliseconds settle)
    : dir_(std::move(dir)), maxBytes_(maxBytes), settle_(settle) {
  // Without a folder no thread starts; writer_.joinable() is what store, keep and flush test to
  // see whether the cache is on.
  if (dir_.empty()) return;
  removeDeadParts();
  writer_ = std::thread([this] { run(); });
}

RasterDiskCache::~RasterDiskCache() {
  if (!writer_.joinable()) return;
  // run leaves on stop_ without waiting for jobs due later, so they have to be written first.
  flush();
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  writer_.join();
}

void RasterDiskCache::removeDeadParts() const {
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // An error code of its own: a failed removal must not end the loop through ec.
    std::error_code rm;
    if (isPartOfDeadRun(name)) fs::remove(it->path(), rm);
  }
}

void RasterDiskCache::flush() {
  std::unique_lock lock(mutex_);
  if (!writer_.joinable()) return;
  // Makes dueJob return jobs whatever their due time. writing_ is waited for too, as run takes a
  // job out of waiting_ before it writes it.
  flushing_ = true;
  wake_.notify_all();
  idle_.wait(lock, [this] { return waiting_.empty() && !writing_; });
  flushing_ = false;
}

std::string RasterDiskCache::entryFile(const std::string& svgFile, int w, int h,
                                       const std::string& part) const {
  if (dir_.empty()) return {};
  std::error_code ec;
  fs::path file = fs::absolute(svgFile, ec);
  if (ec) return {};
  auto bytes = fs::file_size(file, ec);
  if (ec) return {};
  auto stamp = fs::last_write_time(file, ec);
  if (ec) return {};
  // Line breaks separate the fields so that neighbours cannot run together. The part line is
  // present just for parts, so a part and a whole raster of the same size get different keys.
  std::ostringstream key;
  key << file.string() << '\n'
      << bytes << '\n'
      << static_cast<long long>(stamp.time_since_epoch().count()) << '\n'
      << w << 'x' << h << '\n'
      << (part.empty() ? "" : "part " + part + "\n") << "img " << SDL_IMAGE_MAJOR_VERSION << '.'
      << SDL_IMAGE_MINOR_VERSION << '.' << SDL_IMAGE_PATCHLEVEL;
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.raster",
                static_cast<unsigned long long>(fnv1a(key.str())));
  return (fs::path(dir_) / name).string();
}

SDL_Surface* RasterDiskCache::load(const std::string& svgFile, int w, int h,
                                   const std::string& part) const {
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  std::string entry = entryFile(svgFile, w, h, part);
  if (entry.empty()) return nullptr;
  // No link followed and no blocking open: a FIFO planted here must not stop the start.
  int fd = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // Zeroed, so that after a failed fstat the test before unlink is false and the entry stays.
  struct stat st {};
  RasterEntry::Header head{};
  // The file size is compared before anything is read or allocated, so a truncated file costs no
  // surface.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_size == static_cast<off_t>(RasterEntry::fileBytes(w, h)) &&
            readAll(fd, reinterpret_cast<char*>(&head), sizeof head) &&
            RasterEntry::headerFits(head, w, h);
  SDL_Surface* s =
      ok ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  RasterEntry::Digest digest;
  // Row by row, since the surface's pitch may be larger than w × 4 while the file has no padding.
  for (int y = 0; s && y < h; ++y) {
    char* row = static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    if (!readAll(fd, row, static_cast<size_t>(w) * 4)) {
      SDL_FreeSurface(s);
      s = nullptr;
      break;
    }
    digest.add(row, static_cast<size_t>(w) * 4);
  }
  if (s && digest.value() != head.digest) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  if (s) {
    ::futimens(fd, nullptr);  // the modification time orders the entries for eviction
  } else if (S_ISREG(st.st_mode)) {
    ::unlink(entry.c_str());  // damaged: the next store writes it anew
  }
  ::close(fd);
  return s;
}

namespace {
std::atomic<bool>& allowed() {
  static std::atomic<bool> flag{true};
  return flag;
}
}  // namespace

void RasterDiskCache::allowStores(bool on) { allowed() = on; }

bool RasterDiskCache::storesAllowed() { return allowed(); }

void RasterDiskCache::FreeSurface::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

int64_t RasterDiskCache::waitingBytes() const {
  std::lock_guard lock(mutex_);
  return waitingBytes_;
}

void RasterDiskCache::store(const std::string& svgFile, const SDL_Surface& surface) {
  if (!storesAllowed() || !writer_.joinable()) return;
  std::string entry = entryFile(svgFile, surface.w, surface.h);
  if (entry.empty()) return;
  // Converting makes a copy even when the format matches, so the caller may change or free its
  // surface at once.
  Pixels copy(
      SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_ARGB8888, 0));
  if (copy) enqueue(svgFile, std::move(entry), std::move(copy));
}

void RasterDiskCache::keep(const std::string& svgFile, SDL_Surface* surface,
                           const std::string& part) {
  // Owned from the first line on, so each early return frees it.
  Pixels pixels(surface);
  if (!pixels || !storesAllowed() || !writer_.joinable()) return;
  std::string entry = entryFile(svgFile, surface->w, surface->h, part);
  if (entry.empty()) return;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    // The conversion runs before reset frees the old surface; the surface pointer must not be used
    // after this.
    pixels.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels) return;
  }
  enqueue(svgFile, std::move(entry), std::move(pixels));
}

void RasterDiskCache::enqueue(const std::string& svgFile, std::string entry, Pixels pixels) {
  int64_t bytes = int64_t{pixels->w} * pixels->h * 4;
  Pixels replaced;  // freed outside the lock
  {
    std::lock_guard lock(mutex_);
    auto old = waiting_.find(svgFile);
    int64_t freed = old == waiting_.end() ? 0 : old->second.bytes;
    bool alone = waiting_.size() == (old == waiting_.end() ? 0u : 1u);
    // A replaced job's bytes come off first: with 12 MiB waiting, 8 of them for this picture, a
    // new 10 MiB raster makes 14 and fits under 16. When it does not fit, the older size stays
    // queued.
    if (!alone && waitingBytes_ - freed + bytes > kMaxWaitingBytes) return;
    Job& job = waiting_[svgFile];
    // A job just made by operator[] has no pixels, which tells a first store from a replacement.
    bool resized = job.pixels != nullptr;
    replaced = std::move(job.pixels);
    waitingBytes_ += bytes - freed;
    job = {std::move(entry), std::move(pixels), bytes, std::chrono::steady_clock::now() + settle_,
           resized};
  }
  wake_.notify_all();
}

// Needs mutex_ held. next is complete just when end() is returned, as the loop stops at the first
// due job.
std::map<std::string, RasterDiskCache::Job>::iterator RasterDiskCache::dueJob(
    std::chrono::steady_clock::time_point& next) {
  auto now = std::chrono::steady_clock::now();
  next = std::chrono::steady_clock::time_point::max();
  auto due = waiting_.end(), hurried = waiting_.end();
  for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
    const Job& job = it->second;
    if (flushing_ || job.due <= now) {
      due = it;
      break;
    }
    next = std::min(next, job.due);
    if (!job.resized && (hurried == waiting_.end() || job.due < hurried->second.due)) hurried = it;
  }
  // One 1920 × 1080 raster is 8,294,400 bytes, past the 4 MiB of kHurryBytes, so it is written
  // without the settle wait unless it replaced another.
  if (due == waiting_.end() && waitingBytes_ > kHurryBytes) due = hurried;
  return due;
}

void RasterDiskCache::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto next = std::chrono::steady_clock::time_point::max();
    auto due = dueJob(next);
    if (due != waiting_.end()) {
      // Moved out and erased under the lock, so a newer size of this picture can queue up while
      // the old one is written.
      Job job = std::move(due->second);
      waiting_.erase(due);
      writing_ = true;
      lock.unlock();
      write(job);
      trim();
      job.pixels.reset();
      lock.lock();
      // Counted until written: the pixels stay in memory until then.
      waitingBytes_ -= job.bytes;
      writing_ = false;
      continue;
    }
    idle_.notify_all();
    if (stop_) return;
    if (next == std::chrono::steady_clock::time_point::max())
      wake_.wait(lock);
    else
      wake_.wait_until(lock, next);
  }
}

void RasterDiskCache::write(const Job& job) const {
  static std::atomic<unsigned> counter{0};
  std::error_code ec;
  fs::create_directories(dir_, ec);
  // Written aside and renamed, so a reader never sees half a file.
  std::string part =
      job.entry + ".part" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const SDL_Surface& s = *job.pixels;
  const size_t rowBytes = static_cast<size_t>(s.w) * 4;
  auto row = [&s](int y) {
    return static_cast<const char*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch;
  };
  RasterEntry::Digest digest;
  for (int y = 0; y < s.h; ++y) digest.add(row(y), rowBytes);
  RasterEntry::Header head = RasterEntry::header(s.w, s.h, digest);
  bool ok = writeAll(fd, reinterpret_cast<const char*>(&head), sizeof head);
  if (s.pitch == static_cast<int>(rowBytes))
    ok = ok && writeAll(fd, row(0), rowBytes * static_cast<size_t>(s.h));
  else
    for (int y = 0; ok && y < s.h; ++y) ok = writeAll(fd, row(y), rowBytes);
  // close comes first in the test so that it runs even after a failed write; its own error also
  // spoils the entry.
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(part.c_str(), job.entry.c_str()) != 0) ::unlink(part.c_str());
}

void RasterDiskCache::trim() const {
  struct Kept {
    std::string path;
    int64_t bytes;
    timespec used;
  };
  std::vector<Kept> kept;
  int64_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    struct stat st {};
    // lstat: a link or a FIFO under an entry's name is neither counted nor touched.
    if (!isEntryName(name) || ::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      continue;
    kept.push_back({it->path().string(), static_cast<int64_t>(st.st_size), st.st_mtim});
    total += st.st_size;
  }
  if (total <= maxBytes_) return;
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
    return a.used.tv_sec != b.used.tv_sec ? a.used.tv_sec < b.used.tv_sec
                                          : a.used.tv_nsec < b.used.tv_nsec;
  });
  for (const Kept& k : kept) {
    if (total <= maxBytes_) break;
    // A file that cannot be removed stays in the total, so the next oldest goes instead.
    if (::unlink(k.path.c_str()) == 0) total -= k.bytes;
  }
}

}  // namespace vm
