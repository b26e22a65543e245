#include "render/RasterDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;

namespace {

// Version 2: rows in ARGB8888, the frame's own format, so a read needs no conversion.
constexpr char kMagic[8] = {'V', 'M', 'R', 'A', 'S', 'T', '2', '\n'};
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

struct Header {
  char magic[8];
  uint32_t w, h;
};

}  // namespace

RasterDiskCache::RasterDiskCache(std::string dir) : dir_(std::move(dir)) {}

RasterDiskCache::~RasterDiskCache() { flush(); }

void RasterDiskCache::flush() {
  for (auto& t : writers_) t.join();
  writers_.clear();
}

std::string RasterDiskCache::entryFile(const std::string& svgFile, int w, int h) const {
  if (dir_.empty()) return {};
  std::error_code ec;
  fs::path file = fs::absolute(svgFile, ec);
  if (ec) return {};
  auto bytes = fs::file_size(file, ec);
  if (ec) return {};
  auto stamp = fs::last_write_time(file, ec);
  if (ec) return {};
  std::ostringstream key;
  key << file.string() << '\n'
      << bytes << '\n'
      << static_cast<long long>(stamp.time_since_epoch().count()) << '\n'
      << w << 'x' << h << '\n'
      << "img " << SDL_IMAGE_MAJOR_VERSION << '.' << SDL_IMAGE_MINOR_VERSION << '.'
      << SDL_IMAGE_PATCHLEVEL;
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.raster",
                static_cast<unsigned long long>(fnv1a(key.str())));
  return (fs::path(dir_) / name).string();
}

SDL_Surface* RasterDiskCache::load(const std::string& svgFile, int w, int h) const {
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  std::string entry = entryFile(svgFile, w, h);
  if (entry.empty()) return nullptr;
  std::ifstream in(entry, std::ios::binary);
  if (!in) return nullptr;
  Header head{};
  if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return nullptr;
  if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.w != static_cast<uint32_t>(w) ||
      head.h != static_cast<uint32_t>(h))
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  bool ok = true;
  for (int y = 0; y < h && ok; ++y)
    ok = static_cast<bool>(
        in.read(static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                static_cast<std::streamsize>(w) * 4));
  if (!ok || in.peek() != std::char_traits<char>::eof()) {  // cut short or overlong: not ours
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void RasterDiskCache::store(const std::string& svgFile, const SDL_Surface& surface) {
  std::string entry = entryFile(svgFile, surface.w, surface.h);
  if (entry.empty()) return;
  SDL_Surface* argb =
      SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  int w = argb->w, h = argb->h;
  auto pixels = std::make_shared<std::string>(static_cast<size_t>(w) * h * 4, '\0');
  for (int y = 0; y < h; ++y)
    std::memcpy(pixels->data() + static_cast<size_t>(y) * w * 4,
                static_cast<const char*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch,
                static_cast<size_t>(w) * 4);
  SDL_FreeSurface(argb);
  writers_.emplace_back([pixels, entry, w, h, dir = dir_, n = writers_.size()] {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Written aside and renamed, so a reader never sees half a file.
    std::string part = entry + ".part" + std::to_string(getpid()) + "-" + std::to_string(n);
    {
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      Header head{};
      std::memcpy(head.magic, kMagic, sizeof kMagic);
      head.w = static_cast<uint32_t>(w);
      head.h = static_cast<uint32_t>(h);
      out.write(reinterpret_cast<const char*>(&head), sizeof head);
      out.write(pixels->data(), static_cast<std::streamsize>(pixels->size()));
      if (!out) {
        out.close();
        fs::remove(part, ec);
        return;
      }
    }
    fs::rename(part, entry, ec);
    if (ec) fs::remove(part, ec);
  });
}

}  // namespace vm
