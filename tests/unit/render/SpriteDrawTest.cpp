// Sprites through the renderer: SVG rasterised at the drawn size, PNG and emoji loaded once,
// broken files reported and skipped, caches that stay put while nothing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/src/render/SpriteTextures.h"
#include "unit/render/RenderFixture.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Settings.h"
#include "velmora/SpriteRenderer.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

namespace vmtest {
namespace {

using Size = std::pair<int, int>;

// Draws sprites in a headless engine and checks both the pixels read back and the textures the
// renderer holds. A test calls startEngine() first, places pictures with sprite() or as world
// nodes, and calls render(); near() and inkIn() then judge the frame, while rasterSizes() and
// stats() show what was made for it. A changed size, fill or order shows only after another
// render(). The last two tests draw nothing: one checks the registered widget types, the other the
// text that svgAtSize() returns.
class SpriteDraw : public RenderFixture {
 protected:
  vm::Image* sprite(const std::string& path, float x, float y, float w, float h,
                    vm::Node* parent = nullptr) {
    // White leaves the picture's own colours untouched, so tests can compare pixels with the
    // colours in the file.
    auto* img = image(path, x, y, w, h, {1, 1, 1, 1}, parent);
    img->sprite = vm::Sprite::load(path);
    return img;
  }
  bool hasSize(const vm::Sprite& s, Size size) {
    auto sizes = renderer().rasterSizes(s);
    return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
  }
};

TEST_F(SpriteDraw, SvgIsRasterisedAtEachDrawnPixelSize) {
  startEngine(1500, 2668);  // canvas scale 2
  auto* a = sprite("render/badge", 0, 0, 100, 100);
  auto* b = sprite("render/badge", 300, 0, 200, 50);
  auto f = render();
  EXPECT_TRUE(hasSize(a->sprite, {200, 200}));
  EXPECT_TRUE(hasSize(b->sprite, {400, 100}));
  // Both nodes show the same picture, so its two rasters are listed together whichever sprite is
  // asked.
  EXPECT_EQ(renderer().rasterSizes(a->sprite).size(), 2u);
  // The badge's centre dot is its red.
  EXPECT_TRUE(near(f.at(100, 100), 0xFF, 0x7A, 0x7A, 4));

  // 150 layout units at canvas scale 2 make a raster of 300 pixels.
  a->node()->setSizeDelta({150, 150});
  render();
  EXPECT_TRUE(hasSize(a->sprite, {300, 300}));
}

TEST_F(SpriteDraw, APictureLongerThanTheScreenIsMadeOnlyWhereItShowsWithTheSamePixels) {
  startEngine(750, 1334);
  // On the bottom edge, 290 rows above the screen's top.
  auto* bg = sprite("render/tall", 0, 0, 750, 1624);  // stripes: a row off shows
  auto cut = render();
  // Of 1624 rows only the 1334 on the screen are made.
  EXPECT_EQ(renderer().rasterSizes(bg->sprite), (std::vector<Size>{{750, 1334}}));
  // Once it has moved, the whole picture serves: a part per position would be made each frame.
  bg->node()->setAnchoredPosition({0, -10});
  render();
  // Back at the first position, the frame must come from the whole raster and still equal the one
  // drawn from the cut raster. A cut that was off by one row would shift the stripes.
  bg->node()->setAnchoredPosition({0, 0});
  auto whole = render();
  EXPECT_TRUE(hasSize(bg->sprite, {750, 1624}));
  // The cut raster and the whole one; returning to the old position adds no third.
  EXPECT_EQ(renderer().rasterSizes(bg->sprite).size(), 2u);
  EXPECT_EQ(cut.rgba, whole.rgba);
}

TEST_F(SpriteDraw, SvgStretchesToTheRectUnlessAspectIsPreserved) {
  startEngine(750, 1334);
  auto* img =
      sprite("render/wide", 100, 100, 200, 200);  // a 4:1 picture, green left half, orange right
  // Stretched, the picture fills the whole square, so its green half reaches the lower left corner
  // and its orange half the upper right.
  auto f = render();
  EXPECT_TRUE(near(f.at(110, 110), 0x4C, 0xD0, 0x7D, 4));
  EXPECT_TRUE(near(f.at(290, 290), 0xFF, 0x9F, 0x43, 4));

  img->preserveAspect = true;
  f = render();
  // Letterboxed to 200 × 50; the spare height goes where the pivot says (here: all above).
  EXPECT_TRUE(near(f.at(110, 110), 0x4C, 0xD0, 0x7D, 4));
  // At 4:1 a width of 200 leaves a height of 50, so the picture covers rows 100 to 149 and row 160
  // is bare.
  EXPECT_TRUE(near(f.at(110, 160), 0, 0, 0));
  EXPECT_EQ(inkIn(f, 0, 0, 750, 1334), 200 * 50);

  // With the pivot in the middle and the node at (200, 200), the square stays where it was, but
  // the spare 150 rows are now split evenly and the picture covers rows 175 to 224.
  img->node()->setPivot({0.5f, 0.5f});
  img->node()->setAnchoredPosition({200, 200});
  f = render();
  EXPECT_TRUE(near(f.at(110, 110), 0, 0, 0));
  EXPECT_TRUE(near(f.at(110, 200), 0x4C, 0xD0, 0x7D, 4));
  EXPECT_EQ(inkIn(f, 100, 175, 300, 225), 200 * 50);
}

TEST_F(SpriteDraw, FillKeepsOneRasterWhileTheAmountMoves) {
  startEngine(750, 1334);
  auto* img = sprite("render/badge", 100, 100, 200, 200);
  img->fillMethod = vm::FillMethod::Radial360;
  // Starts at 1, so the amount runs from 0.05 to 1 and no frame has an empty fill.
  for (int i = 1; i <= 20; ++i) {
    img->fillAmount = static_cast<float>(i) / 20;
    render();
  }
  img->fillMethod = vm::FillMethod::Horizontal;
  for (int i = 1; i <= 20; ++i) {
    img->fillAmount = static_cast<float>(i) / 20;
    render();
  }
  // Forty frames with changing fills leave one raster of the full rect: the fill limits what is
  // drawn, not the size the SVG is rasterised at.
  EXPECT_EQ(renderer().rasterSizes(img->sprite), (std::vector<Size>{{200, 200}}));
}

TEST_F(SpriteDraw, PngIsLoadedOnceAndKeepsItsOrientation) {
  startEngine(750, 1334);
  sprite("render/updown", 0, 0, 100, 100);
  sprite("render/updown", 200, 0, 40, 300);
  auto f = render();
  EXPECT_TRUE(near(f.at(50, 90), 255, 0, 0, 8)) << "top half red";
  EXPECT_TRUE(near(f.at(50, 10), 0, 0, 255, 8)) << "bottom half blue";
  // Two nodes of different sizes share one load, because a PNG is scaled when drawn and not made
  // again for each size.
  EXPECT_EQ(renderer().stats().rasterised, 1);
}

TEST_F(SpriteDraw, EmojiGlyphIsDrawnInColour) {
  startEngine(750, 1334);
  auto* img = sprite("emoji:🍎", 100, 100, 136, 128);
  EXPECT_EQ(img->sprite.nativeSize(), (vm::Vec2{136, 128}));
  auto f = render();
  int red = 0;
  for (int y = 100; y < 228; ++y)
    for (int x = 100; x < 236; ++x) {
      Pixel p = f.at(x, y);
      // Counts only clearly red pixels. A white or grey glyph has equal channels and would add
      // none; the test wants more than 4352 of the 17408 pixels.
      if (p[0] > 150 && p[1] < 90 && p[2] < 90) ++red;
    }
  EXPECT_GT(red, 136 * 128 / 4) << "a red apple, not a monochrome glyph";
  // The strips left and right of the rect, over the full height, must stay black, so the glyph
  // does not spill sideways.
  EXPECT_EQ(inkIn(f, 0, 0, 100, 1334) + inkIn(f, 236, 0, 750, 1334), 0);
}

TEST_F(SpriteDraw, SpriteRendererDrawsWorldSpriteThroughTheCameraBehindTheInterface) {
  startEngine(750, 1334);  // 100 pixels per world unit, world origin at the screen centre
  auto world = vm::Node::create("apple");
  world->setParent(vm::Engine::instance().root(), 0);
  // One unit right and two up from the screen centre (375, 667) puts the sprite's centre at pixel
  // (475, 867).
  world->setLocalPosition({1, 2});
  auto* sr = world->addComponent<vm::SpriteRenderer>();
  sr->sprite = vm::Sprite::load("render/updown");
  sr->size = {1, 1};
  auto f = render();
  EXPECT_TRUE(near(f.at(475, 867 + 40), 255, 0, 0, 8));
  EXPECT_TRUE(near(f.at(475, 867 - 40), 0, 0, 255, 8));
  EXPECT_EQ(inkIn(f, 0, 0, 750, 1334), 100 * 100);
  // The same count as over the whole screen, so every drawn pixel lies in this 100 x 100 square.
  EXPECT_EQ(inkIn(f, 425, 817, 525, 917), 100 * 100);

  sr->flipY = true;
  f = render();
  EXPECT_TRUE(near(f.at(475, 867 + 40), 0, 0, 255, 8));

  // Covers the upper right quarter of the sprite; the pixel checked below lies in both.
  image("cover", 475, 867, 100, 100, {0, 1, 0, 1});
  f = render();
  EXPECT_TRUE(near(f.at(485, 877), 0, 255, 0)) << "the interface draws over world sprites";
}

TEST_F(SpriteDraw, SortingOrderBeatsTreeOrderAmongWorldSprites) {
  startEngine(750, 1334);
  // The two sprites lie on the same spot and differ only in flipY, so the colour of the upper half
  // tells which was drawn last: blue for the flipped one, red for the other.
  auto make = [](const char* name, bool flip, int order) {
    auto n = vm::Node::create(name);
    n->setParent(vm::Engine::instance().root());
    auto* sr = n->addComponent<vm::SpriteRenderer>();
    sr->sprite = vm::Sprite::load("render/updown");
    sr->size = {1, 1};
    sr->flipY = flip;
    sr->sortingOrder = order;
    return sr;
  };
  auto* front = make("front", true, 5);  // blue on top; first in the tree, drawn last
  make("back", false, 0);
  auto f = render();
  EXPECT_TRUE(near(f.at(375, 667 + 30), 0, 0, 255, 8));
  front->sortingOrder = -1;
  f = render();
  EXPECT_TRUE(near(f.at(375, 667 + 30), 255, 0, 0, 8));
  front->sortingOrder = 0;  // a tie: tree order decides, and "back" comes later
  f = render();
  EXPECT_TRUE(near(f.at(375, 667 + 30), 255, 0, 0, 8));
}

TEST_F(SpriteDraw, BrokenFilesAreReportedOnceByPathAndDrawNothing) {
  startEngine(750, 1334);
  std::vector<std::string> errors;
  int sub = vm::Log::subscribe([&](const std::string& text, const std::string&, vm::LogKind kind) {
    if (kind == vm::LogKind::Error) errors.push_back(text);
  });
  // A missing file leaves the sprite empty (the Image then is a plain colour quad).
  EXPECT_FALSE(vm::Sprite::load("render/no_such_picture"));
  auto* svg = image("svg", 0, 0, 100, 100, {1, 1, 1, 1});
  svg->sprite = vm::Sprite::load("render/broken");  // broken.svg is found before broken.png
  image("fine", 200, 0, 100, 100, {1, 0, 0, 1});
  // Drawn twice, so that an error repeated for each frame would show up as a third message.
  render();
  auto f = render();
  // The callback writes into a local vector, so it is removed before the first ASSERT, which could
  // leave the function early.
  vm::Log::unsubscribe(sub);

  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("render/no_such_picture"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("render/broken"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("broken.svg"), std::string::npos) << errors[1];
  // A picture that cannot be read draws nothing at all, not even the white quad that an Image
  // without a sprite would show.
  EXPECT_EQ(inkIn(f, 0, 0, 150, 150), 0);
  EXPECT_TRUE(near(f.at(250, 50), 255, 0, 0));
}

TEST_F(SpriteDraw, BrokenPngIsReportedAndSkipped) {
  startEngine(750, 1334);
  std::vector<std::string> errors;
  int sub = vm::Log::subscribe([&](const std::string& text, const std::string&, vm::LogKind kind) {
    if (kind == vm::LogKind::Error) errors.push_back(text);
  });
  // A template naming the broken PNG by its own load path: the extension order makes it a PNG.
  std::filesystem::path dir = std::filesystem::path(VELMORA_BINARY_DIR) / "render-fixtures";
  std::filesystem::create_directories(dir / "render");
  // The folder lies in the build tree and survives between runs, so a copy from an earlier run has
  // to be overwritten.
  std::filesystem::copy_file(std::string(VELMORA_TEST_FIXTURES) + "/render/broken.png",
                             dir / "render/onlypng.png",
                             std::filesystem::copy_options::overwrite_existing);
  // Set before sprite() is called, because the path is looked up in this folder when the sprite is
  // loaded.
  vm::Settings::instance().set("resource-dir", dir.string());
  sprite("render/onlypng", 0, 0, 100, 100);
  auto f = render();
  vm::Log::unsubscribe(sub);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("render/onlypng"), std::string::npos) << errors[0];
  EXPECT_EQ(inkIn(f, 0, 0, 750, 1334), 0);
}

TEST_F(SpriteDraw, NothingIsRemadeAcross100IdenticalFrames) {
  startEngine(750, 1334);
  sprite("render/badge", 0, 0, 120, 120);
  sprite("render/updown", 150, 0, 60, 60);
  sprite("emoji:🍎", 250, 0, 80, 80);
  auto* text = rectNode("label", 0, 300, 600, 200)->addComponent<vm::Text>();
  text->text = "你好，世界";
  render();
  vm::RenderStats first = renderer().stats();
  EXPECT_EQ(first.spriteTextures, 3u);
  EXPECT_EQ(first.textTextures, 1u);
  frames(100);
  vm::RenderStats after = renderer().stats();
  EXPECT_EQ(after.spriteTextures, first.spriteTextures);
  EXPECT_EQ(after.textTextures, first.textTextures);
  // The texture counts could stay equal while textures were thrown away and made again; these
  // running totals would give that away.
  EXPECT_EQ(after.rasterised, first.rasterised);
  EXPECT_EQ(after.textsRendered, first.textsRendered);
}

TEST_F(SpriteDraw, SvgRasterCacheStaysBoundedWhileASizeAnimates) {
  startEngine(750, 1334);
  auto* img = sprite("render/badge", 0, 0, 10, 10);
  // Forty more than the cache may hold, so the forty oldest sizes have to go.
  const int sizes = static_cast<int>(vm::SpriteTextures::kMaxSvgRasters) + 40;
  for (int i = 0; i < sizes; ++i) {
    // The height stays at 10 and the width grows by one pixel a frame, so every frame asks for a
    // raster not seen before.
    img->node()->setSizeDelta({static_cast<float>(10 + i), 10});
    render();
  }
  EXPECT_EQ(renderer().stats().spriteTextures, vm::SpriteTextures::kMaxSvgRasters);
  EXPECT_TRUE(hasSize(img->sprite, {10 + sizes - 1, 10})) << "the newest size is kept";
  EXPECT_FALSE(hasSize(img->sprite, {10, 10})) << "the oldest size went first";
}

TEST_F(SpriteDraw, SetNativeSizeUsesThePicturesOwnSize) {
  startEngine(1500, 2668);  // layout units, not screen pixels
  auto* badge = sprite("render/badge", 0, 0, 10, 10);
  badge->setNativeSize();
  // At canvas scale 2 a size taken in screen pixels would differ from these 200 units by a factor
  // of two.
  EXPECT_EQ(badge->node()->size(), (vm::Vec2{200, 200}));
  auto* wide = sprite("render/wide", 0, 0, 10, 10);  // sized by its viewBox only
  wide->setNativeSize();
  EXPECT_EQ(wide->node()->size(), (vm::Vec2{400, 100}));
  auto* png = sprite("render/updown", 0, 0, 10, 10);
  png->setNativeSize();
  EXPECT_EQ(png->node()->size(), (vm::Vec2{8, 8}));
}

TEST(WidgetRegistry, EveryWidgetIsRegisteredWithItsFields) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"Image",
       {"color", "raycastTarget", "sprite", "fillMethod", "fillAmount", "fillOrigin",
        "fillClockwise", "preserveAspect"}},
      {"Text",
       {"color", "raycastTarget", "text", "fontSize", "alignment", "bold", "wrap", "lineSpacing"}},
      {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}},
      {"RectMask", {}},
      {"SpriteRenderer", {"sprite", "color", "size", "flipX", "flipY", "sortingOrder"}},
  };
  for (const auto& c : cases) {
    const vm::TypeInfo* t = vm::TypeRegistry::find(c.type);
    ASSERT_NE(t, nullptr) << c.type;
    // The count catches a registered field that is not listed here, the loop below a listed one
    // that is not registered. A field added to a widget therefore has to be added to the table
    // too.
    EXPECT_EQ(t->fields.size(), c.fields.size()) << c.type;
    for (const char* f : c.fields) EXPECT_NE(t->field(f), nullptr) << c.type << "." << f;
    EXPECT_TRUE(t->factory()) << c.type << " can be built from a template";
  }
  const vm::TypeInfo* graphic = vm::TypeRegistry::find("Graphic");
  ASSERT_NE(graphic, nullptr);
  EXPECT_FALSE(graphic->factory()) << "abstract";
  EXPECT_TRUE(vm::TypeRegistry::find("Image")->isA("Graphic"));
  EXPECT_TRUE(vm::TypeRegistry::find("Text")->isA("Graphic"));
  EXPECT_NE(vm::TypeRegistry::find("Image")->method("setNativeSize"), nullptr);
  EXPECT_FALSE(vm::TypeRegistry::find("Image")->field("sprite")->required)
      << "an Image may be a flat colour";
}

TEST(SvgAtSize, ReplacesTheDocumentSizeAndStretches) {
  // The root mixes both kinds of quotes and already has a preserveAspectRatio, which must give way
  // to none: 200 x 100 made into 40 x 30 changes the proportions.
  std::string sized = vm::svgAtSize(
      R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="200" height='100' preserveAspectRatio="xMidYMid" viewBox="0 0 200 100"><rect stroke-width="3"/></svg>)",
      40, 30, 200, 100);
  EXPECT_NE(sized.find(R"(width="40" height="30" preserveAspectRatio="none")"), std::string::npos)
      << sized;
  EXPECT_EQ(sized.find("200\" height"), std::string::npos) << sized;
  EXPECT_NE(sized.find("stroke-width=\"3\""), std::string::npos)
      << "only the root's own size changes";
  EXPECT_NE(sized.find(R"(viewBox="0 0 200 100")"), std::string::npos);

  std::string noViewBox =
      vm::svgAtSize(R"(<svg width="64" height="32"><g/></svg>)", 10, 10, 64, 32);
  // With no viewBox in the source, one is made from the natural size in the last two arguments.
  // Without it, a new width and height would crop the drawing instead of scaling it.
  EXPECT_NE(noViewBox.find(R"(viewBox="0 0 64 32")"), std::string::npos) << noViewBox;
}

}  // namespace
}  // namespace vmtest
