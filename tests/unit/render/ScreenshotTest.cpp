// Headless screenshots of the showcase scene at design size and at twice the size. The PNGs
// go to <build>/render-shots for eyes; the test checks they were written and agree.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "unit/render/RenderFixture.h"
#include "unit/render/Showcase.h"
#include "velmora/Engine.h"

namespace vmtest {
namespace {

class Screenshot : public RenderFixture {
 protected:
  std::string shoot(int w, int h) {
    startEngine(w, h);
    buildShowcase(vm::Engine::instance().canvas());
    frames(2);
    std::string path = std::string(VELMORA_BINARY_DIR) + "/render-shots/showcase-" +
                       std::to_string(w) + "x" + std::to_string(h) + ".png";
    std::filesystem::remove(path);
    EXPECT_TRUE(vm::Engine::instance().backend()->screenshot(path));
    return path;
  }
};

TEST_F(Screenshot, WritesTheFrameAsPngAtEverySize) {
  std::string small = shoot(750, 1334);
  vm::FramePixels smallPixels;
  ASSERT_TRUE(vm::Engine::instance().backend()->readPixels(smallPixels));
  TearDown();
  std::string large = shoot(1500, 2668);

  SDL_Surface* a = IMG_Load(small.c_str());
  SDL_Surface* b = IMG_Load(large.c_str());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->w, 750);
  EXPECT_EQ(a->h, 1334);
  EXPECT_EQ(b->w, 1500);
  EXPECT_EQ(b->h, 2668);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);

  // Same layout at both sizes: flat areas match at corresponding points.
  vm::FramePixels largePixels;
  ASSERT_TRUE(vm::Engine::instance().backend()->readPixels(largePixels));
  for (auto [x, y] : {std::pair{90, 1090}, {204, 1090}, {375, 640}, {20, 20}, {600, 230}})
    EXPECT_EQ(smallPixels.at(x, y), largePixels.at(2 * x, 2 * y)) << x << "," << y;
}

}  // namespace
}  // namespace vmtest
