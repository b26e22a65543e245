// Large picture blocks are given back to the system when freed, whatever was freed before.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/src/render/RasterMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kGlibcAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kGlibcAllocator = false;
#else
constexpr bool kGlibcAllocator = true;
#endif
#else
constexpr bool kGlibcAllocator = true;
#endif

TEST(RasterMemory, AFreedRasterLeavesTheProcess) {
  // A sanitizer's allocator replaces glibc's: its mapped-block figures say nothing then.
  if (!kGlibcAllocator) GTEST_SKIP() << "the allocator is a sanitizer's, not glibc's";
  vm::RasterMemory::returnLargeBlocks();
  // Once a large mapped block has been freed, glibc would serve blocks up to its size from the
  // heap, where freed pages stay with the process.
  auto raster = [](int side) {
    return SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  };
  SDL_FreeSurface(raster(1500));  // 9 MB
  size_t before = mallinfo2().hblkhd;
  SDL_Surface* one = raster(512);  // 1 MB
  ASSERT_NE(one, nullptr);
  EXPECT_GE(mallinfo2().hblkhd, before + 512 * 512 * 4) << "the raster came from the heap";
  SDL_FreeSurface(one);
  EXPECT_LE(mallinfo2().hblkhd, before);
}

}  // namespace
#endif
