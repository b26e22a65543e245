// A raster disk cache entry of any bytes, read back as the next start would read it.
#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "FuzzEnv.h"
#include "render/RasterDiskCache.h"
#include "render/RasterEntry.h"

namespace {

struct Fixture {
  std::string svg = fuzzenv::setUp() + "/pic.svg";
  vm::RasterDiskCache cache{fuzzenv::setUp() + "/raster"};
  Fixture() {
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    std::filesystem::create_directories(fuzzenv::setUp() + "/raster");
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzenv::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture f;
  if (size < 2) return 0;
  // The first two bytes choose the size asked for; the rest is the entry file.
  int w = 1 + data[0] % 64, h = 1 + data[1] % 64;
  std::string entry = f.cache.entryFile(f.svg, w, h);
  std::ofstream(entry, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
  SDL_Surface* s = f.cache.load(f.svg, w, h);
  if (s && (s->w != w || s->h != h || size - 2 != vm::RasterEntry::fileBytes(w, h))) abort();
  if (s) SDL_FreeSurface(s);
  return 0;
}
