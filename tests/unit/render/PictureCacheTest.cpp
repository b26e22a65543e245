// Pictures made ahead and released: a template's pictures are made on the worker at exactly
// the sizes its real copy then draws, without waking the copy that was measured; a released
// folder's pictures go and come back when drawn again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/src/render/SpriteTextures.h"
#include "support/TempFolder.h"
#include "unit/render/RenderFixture.h"
#include "velmora/Component.h"
#include "velmora/Engine.h"
#include "velmora/PictureCache.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

namespace vmtest {
namespace {

class WakeProbe : public vm::Component {
 public:
  static inline int woken = 0;
  void awake() override { ++woken; }
};

VM_REGISTER(WakeProbe) {}

class PictureCacheTest : public RenderFixture {
 protected:
  // Frames until the worker has handed over everything asked for (bounded in wall time).
  bool settle() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (vm::PictureCache::pending() > 0 && std::chrono::steady_clock::now() < until) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    frames(1);
    return vm::PictureCache::pending() == 0;
  }
};

TEST_F(PictureCacheTest, MadeAheadAtTheSizesTheCopyDrawsWithoutWakingIt) {
  startEngine(1500, 2668);  // canvas scale 2: sizes come from the real layout
  vm::Node* area = rectNode("area", 75, 200, 600, 900);
  render();
  WakeProbe::woken = 0;
  int64_t made = renderer().stats().rasterised;

  EXPECT_EQ(vm::PictureCache::prefetch("render/Pictures", area), 2)
      << "the backdrop and the badge; not the inactive or faded-out ones";
  EXPECT_EQ(WakeProbe::woken, 0) << "the measured copy must never wake";
  EXPECT_TRUE(area->children().empty()) << "the measured copy is gone again";
  ASSERT_TRUE(settle());
  EXPECT_EQ(renderer().stats().rasterised, made + 2);

  int64_t nanos = vm::SpriteTextures::pictureNanos();
  vm::Node* copy = vm::Templates::instantiate("render/Pictures", area);
  ASSERT_NE(copy, nullptr);
  auto shown = render();
  EXPECT_EQ(WakeProbe::woken, 1);
  EXPECT_EQ(renderer().stats().rasterised, made + 2) << "the frame had to make a picture";
  EXPECT_EQ(vm::SpriteTextures::pictureNanos(), nanos);
  EXPECT_TRUE(near(shown.at(2 * (75 + 300 - 100), 2 * (200 + 450 + 200)), 0xFF, 0x7A, 0x7A, 4))
      << "the badge's red centre";
}

TEST_F(PictureCacheTest,
       AFrameThatCannotWaitTakesOverWhatTheWorkerWasAskedForInsteadOfMakingItAgain) {
  TempFolder data("velmora-pictures");  // no raster kept from another test stands in
  vm::Settings::instance().set("data-dir", data.path());
  startEngine(1500, 2668);  // a full-screen backdrop of 4 M pixels: still being made when drawn
  vm::Node* area = rectNode("area", 0, 0, 750, 1334);
  render();
  int64_t made = vm::SpriteTextures::svgRasterisations();

  ASSERT_EQ(vm::PictureCache::prefetch("render/Pictures", area), 2);
  ASSERT_NE(vm::Templates::instantiate("render/Pictures", area), nullptr);
  auto shown = render();
  ASSERT_TRUE(settle());
  EXPECT_EQ(vm::SpriteTextures::svgRasterisations(), made + 2)
      << "each picture made once, by the worker or by the frame";
  EXPECT_TRUE(shown.rgba == render().rgba) << "the first frame shows the whole picture";
  EXPECT_EQ(vm::SpriteTextures::svgRasterisations(), made + 2);
  vm::Engine::instance().shutdown();  // before its data folder goes
}

TEST_F(PictureCacheTest, ATallPictureIsMadeAheadInThePartTheScreenShows) {
  startEngine();
  render();
  int64_t made = renderer().stats().rasterised;
  vm::Node* canvas = vm::Engine::instance().canvas();
  EXPECT_EQ(vm::PictureCache::prefetch("render/TallBackdrop", canvas), 1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(renderer().stats().rasterised, made + 1);
  ASSERT_NE(vm::Templates::instantiate("render/TallBackdrop", canvas), nullptr);
  render();
  EXPECT_EQ(renderer().stats().rasterised, made + 1) << "the frame had to make its part";
}

TEST_F(PictureCacheTest, AReleasedFolderIsMadeAgainWhenDrawnAgain) {
  startEngine();
  vm::Image* badge = image("badge", 100, 100, 200, 200, {1, 1, 1, 1});
  badge->sprite = vm::Sprite::load("render/badge");
  vm::Image* wide = image("wide", 100, 400, 400, 100, {1, 1, 1, 1});
  wide->sprite = vm::Sprite::load("render/wide");
  auto before = render();
  EXPECT_EQ(renderer().stats().spriteTextures, 2u);
  badge->node()->setActive(false);
  wide->node()->setActive(false);
  render();

  vm::PictureCache::release("render/ba");
  EXPECT_EQ(renderer().stats().spriteTextures, 1u) << "only the badge goes";
  badge->node()->setActive(true);
  wide->node()->setActive(true);
  EXPECT_TRUE(render().rgba == before.rgba);
  EXPECT_EQ(renderer().stats().spriteTextures, 2u);

  vm::PictureCache::release("render/");
  EXPECT_EQ(renderer().stats().spriteTextures, 2u) << "pictures of the frame on show stay";
}

}  // namespace
}  // namespace vmtest
