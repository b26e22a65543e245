// Large SVG rasters kept on disk between starts: what is read back, what misses, and that a
// second start draws the same pixels from the kept copy.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/src/render/RasterDiskCache.h"
#include "unit/render/RenderFixture.h"
#include "velmora/Engine.h"
#include "velmora/Settings.h"

namespace fs = std::filesystem;

namespace {

class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() /
            ("velmora_raster_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A surface whose every pixel differs from its neighbours, with transparent and translucent ones.
SDL_Surface* pattern(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<Uint8>(x);
      p[1] = static_cast<Uint8>(y);
      p[2] = static_cast<Uint8>(x ^ y);
      p[3] = static_cast<Uint8>((x + y) % 3 == 0 ? 0 : 128 + x % 128);
    }
  return s;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(b, a->format->format, 0);
  bool same = true;
  for (int y = 0; y < a->h && same; ++y)
    same = std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                       static_cast<Uint8*>(c->pixels) + y * c->pitch,
                       static_cast<size_t>(a->w) * 4) == 0;
  SDL_FreeSurface(c);
  return same;
}

TEST(RasterDiskCache, KeepsPixelsExactlyAndMissesOnAnyChangeOfTheSource) {
  TempDir dir;
  fs::path svg = dir / "pic.svg";
  writeFile(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  SDL_Surface* raster = pattern(300, 260);
  {
    vm::RasterDiskCache cache((dir / "cache").string());
    EXPECT_EQ(cache.load(svg.string(), 300, 260), nullptr);  // nothing kept yet
    cache.store(svg.string(), *raster);
    cache.flush();
    SDL_Surface* back = cache.load(svg.string(), 300, 260);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(samePixels(back, raster));
    SDL_FreeSurface(back);
    EXPECT_EQ(cache.load(svg.string(), 300, 261), nullptr);  // another size is another raster
  }
  // A later start (a new cache object on the same folder) finds it.
  vm::RasterDiskCache later((dir / "cache").string());
  SDL_Surface* again = later.load(svg.string(), 300, 260);
  ASSERT_NE(again, nullptr);
  SDL_FreeSurface(again);
  // An edited picture (new time stamp, or new length) misses.
  fs::last_write_time(svg, fs::last_write_time(svg) + std::chrono::seconds(5));
  EXPECT_EQ(later.load(svg.string(), 300, 260), nullptr);
  writeFile(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\"/>");
  EXPECT_EQ(later.load(svg.string(), 300, 260), nullptr);
  EXPECT_EQ(later.load((dir / "gone.svg").string(), 300, 260), nullptr);
  SDL_FreeSurface(raster);
}

TEST(RasterDiskCache, DamagedEntriesAreIgnored) {
  TempDir dir;
  fs::path svg = dir / "pic.svg";
  writeFile(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  vm::RasterDiskCache cache((dir / "cache").string());
  SDL_Surface* raster = pattern(256, 256);
  std::string entry = cache.entryFile(svg.string(), 256, 256);
  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  const Damage damages[] = {
      {"cut short", [&] { fs::resize_file(entry, fs::file_size(entry) - 1); }},
      {"overlong", [&] { std::ofstream(entry, std::ios::binary | std::ios::app) << "x"; }},
      {"wrong header", [&] { writeFile(entry, std::string(16 + 256 * 256 * 4, 'A')); }},
      {"empty", [&] { writeFile(entry, ""); }},
  };
  for (const Damage& d : damages) {
    cache.store(svg.string(), *raster);
    cache.flush();
    d.apply();
    EXPECT_EQ(cache.load(svg.string(), 256, 256), nullptr) << d.what;
  }
  SDL_FreeSurface(raster);
}

TEST(RasterDiskCache, OffWithoutAFolderAndOnlyForLargeRasters) {
  TempDir dir;
  fs::path svg = dir / "pic.svg";
  writeFile(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  vm::RasterDiskCache off("");
  EXPECT_EQ(off.entryFile(svg.string(), 300, 300), "");
  SDL_Surface* raster = pattern(300, 300);
  off.store(svg.string(), *raster);
  off.flush();
  EXPECT_EQ(off.load(svg.string(), 300, 300), nullptr);
  SDL_FreeSurface(raster);
  EXPECT_FALSE(vm::RasterDiskCache::worthKeeping(100, 100));
  EXPECT_TRUE(vm::RasterDiskCache::worthKeeping(750, 1334));
}

// Through the renderer: a full-screen SVG drawn in one engine run is read from disk in the
// next, and the frame is the same.
class RasterDiskCacheDraw : public vmtest::RenderFixture {
 protected:
  vm::FramePixels drawBackdrop() {
    startEngine();
    image("bg", 0, 0, 750, 1334, {1, 1, 1, 1})->sprite = vm::Sprite::load("render/backdrop");
    vm::FramePixels f = render();
    vm::Engine::instance().shutdown();  // writes the kept rasters out
    return f;
  }
};

TEST_F(RasterDiskCacheDraw, ASecondRunDrawsTheKeptRasterPixelForPixel) {
  TempDir dir;
  vm::Settings::instance().set("data-dir", (dir / "data").string());
  vm::FramePixels first = drawBackdrop();
  fs::path cacheDir = dir / "data" / "cache" / "raster";
  std::vector<fs::path> entries;
  for (auto& e : fs::directory_iterator(cacheDir)) entries.push_back(e.path());
  ASSERT_EQ(entries.size(), 1u);
  vm::FramePixels second = drawBackdrop();
  EXPECT_EQ(second.rgba, first.rgba);
  // The kept copy, not a new raster, is what the second run drew: a copy painted over with
  // opaque red shows red.
  {
    std::fstream f(entries[0], std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(16);
    std::string red;
    for (int i = 0; i < 750 * 10; ++i) red += std::string("\x00\x00\xff\xff", 4);  // ARGB8888
    f.write(red.data(), static_cast<std::streamsize>(red.size()));
  }
  vm::FramePixels painted = drawBackdrop();
  EXPECT_TRUE(near(painted.at(10, 1333), 255, 0, 0)) << "top row not read from the kept copy";
  EXPECT_FALSE(near(first.at(10, 1333), 255, 0, 0));
}

}  // namespace
