// Text drawn headless: Chinese glyphs inside the rect, rendered at the shown pixel size,
// aligned, wrapped, tinted without re-rendering.
#include <gtest/gtest.h>

#include "unit/render/RenderFixture.h"
#include "velmora/Text.h"

namespace vmtest {
namespace {

// The bounds start inside out (x0 at 1 << 30, x1 at -1), so the first inked pixel sets all four
// through min and max. With count 0 they mean nothing, so check count before using them.
struct Ink {
  int count = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // bounds, x1/y1 inclusive
  int soft = 0;  // partly covered pixels (glyph edges)
};

Ink inkOf(const vm::FramePixels& f) {
  Ink ink;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      Pixel p = f.at(x, y);
      // The strongest channel stands for brightness, so pure red or blue text counts as fully as
      // white. Values up to 8 pass as background, and 9 to 199 count as soft.
      int v = std::max({p[0], p[1], p[2]});
      if (v <= 8) continue;
      ++ink.count;
      if (v < 200) ++ink.soft;
      ink.x0 = std::min(ink.x0, x);
      ink.y0 = std::min(ink.y0, y);
      ink.x1 = std::max(ink.x1, x);
      ink.y1 = std::max(ink.y1, y);
    }
  return ink;
}

class TextDraw : public RenderFixture {
 protected:
  vm::Text* text(const std::string& s, float x, float y, float w, float h, int size = 40) {
    auto* t = rectNode("text", x, y, w, h)->addComponent<vm::Text>();
    t->text = s;
    t->fontSize = size;
    return t;
  }
};

TEST_F(TextDraw, ChineseInkStaysInsideTheRect) {
  startEngine(750, 1334);
  text("欢迎来到谜题世界", 100, 600, 550, 120);
  auto f = render();
  Ink ink = inkOf(f);
  EXPECT_GT(ink.count, 2000);
  // The corners are the rect's own: 100 + 550 = 650 and 600 + 120 = 720. Equal counts mean that no
  // inked pixel lies elsewhere.
  EXPECT_EQ(inkIn(f, 100, 600, 650, 720), ink.count) << "no ink outside the rect";
  // Eight 40-pixel characters centred: about 320 pixels wide.
  EXPECT_NEAR(ink.x1 - ink.x0, 320, 24);
  EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 375, 4);
}

TEST_F(TextDraw, TextIsRenderedAtTheScreenPixelSizeNotScaledUp) {
  Ink small, large;
  {
    startEngine(750, 1334);
    text("谜题", 0, 600, 750, 200, 60);
    small = inkOf(render());
    // The engine is a single shared instance, so the first run is torn down by hand before the
    // second starts at twice the size. gtest calls TearDown again after the test.
    TearDown();
  }
  startEngine(1500, 2668);
  text("谜题", 0, 600, 750, 200, 60);
  large = inkOf(render());
  EXPECT_NEAR(large.x1 - large.x0, 2 * (small.x1 - small.x0), 6);
  EXPECT_NEAR(large.y1 - large.y0, 2 * (small.y1 - small.y0), 6);
  // Re-rendered glyphs keep edges about a pixel wide, so the share of soft pixels falls as the
  // size doubles; a bitmap scaled up would keep (or grow) it.
  double softSmall = static_cast<double>(small.soft) / small.count;
  double softLarge = static_cast<double>(large.soft) / large.count;
  // Doubling the size gives about four times the area but only twice the edge length, so with
  // edges of constant width the share should drop to about half. The factor 0.75 leaves a margin.
  EXPECT_LT(softLarge, 0.75 * softSmall) << softSmall << " vs " << softLarge;
}

struct AlignCase {
  const char* name;
  vm::TextAlign align;
  int expectX;  // -1 left edge, 0 centre, 1 right edge of the rect
  // Frame y grows upwards, so 1 is checked against ink.y1 and -1 against ink.y0.
  int expectY;  // 1 top, 0 middle, -1 bottom
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TextAlignment : public TextDraw, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheBlockInTheRect) {
  const AlignCase& c = GetParam();
  startEngine(750, 1334);
  auto* t = text("谜题", 100, 400, 500, 400, 40);
  t->alignment = c.align;
  Ink ink = inkOf(render());
  ASSERT_GT(ink.count, 0);
  double cx = (ink.x0 + ink.x1) / 2.0, cy = (ink.y0 + ink.y1) / 2.0;
  // Picks the ink edge that the alignment pins: UpperRight compares ink.x1 with 100 + 500 = 600,
  // UpperCenter the middle of the ink with 350.
  double x = c.expectX < 0 ? ink.x0 : c.expectX == 0 ? cx : ink.x1;
  EXPECT_NEAR(x, c.expectX < 0 ? 100 : c.expectX == 0 ? 350 : 600, 6);
  // The font's line box is taller than the glyphs, so allow for its ascent and descent.
  double y = c.expectY > 0 ? ink.y1 : c.expectY == 0 ? cy : ink.y0;
  EXPECT_NEAR(y, c.expectY > 0 ? 800 : c.expectY == 0 ? 600 : 400, 14);
}

INSTANTIATE_TEST_SUITE_P(
    All, TextAlignment,
    ::testing::Values(AlignCase{"UpperLeft", vm::TextAlign::UpperLeft, -1, 1},
                      AlignCase{"UpperCenter", vm::TextAlign::UpperCenter, 0, 1},
                      AlignCase{"UpperRight", vm::TextAlign::UpperRight, 1, 1},
                      AlignCase{"MiddleLeft", vm::TextAlign::MiddleLeft, -1, 0},
                      AlignCase{"MiddleCenter", vm::TextAlign::MiddleCenter, 0, 0},
                      AlignCase{"MiddleRight", vm::TextAlign::MiddleRight, 1, 0},
                      AlignCase{"LowerLeft", vm::TextAlign::LowerLeft, -1, -1},
                      AlignCase{"LowerCenter", vm::TextAlign::LowerCenter, 0, -1},
                      AlignCase{"LowerRight", vm::TextAlign::LowerRight, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextDraw, WrapsAtTheRectWidthAndLineSpacingSpreadsLines) {
  startEngine(750, 1334);
  // The 21 characters need about 840 units at size 40 and a 300-wide line holds seven, so at least
  // three lines result.
  auto* t = text("这是一段很长的提示文字，需要分成好几行显示", 100, 300, 300, 700, 40);
  Ink wrapped = inkOf(render());
  EXPECT_LE(wrapped.x1 - wrapped.x0 + 1, 300);
  EXPECT_GT(wrapped.y1 - wrapped.y0, 3 * 40) << "at least three lines";

  t->lineSpacing = 1.5f;
  Ink spread = inkOf(render());
  // Three lines have two gaps, and each grows by half a line height of more than 40, so the block
  // gains over 40 in all.
  EXPECT_GT(spread.y1 - spread.y0, wrapped.y1 - wrapped.y0 + 40);

  t->lineSpacing = 1;
  t->wrap = false;
  Ink single = inkOf(render());
  EXPECT_LT(single.y1 - single.y0, 50) << "one line";
  // Centred on x = 250, the 840-wide line would run from -170 to 670. The frame cuts it at 0,
  // which leaves about 670 visible.
  EXPECT_GT(single.x1 - single.x0, 600) << "overflowing the 300-wide rect sideways";
}

TEST_F(TextDraw, ColourAndAlphaTintWithoutRerendering) {
  startEngine(750, 1334);
  auto* t = text("金币", 0, 600, 750, 200, 80);
  t->color = {1, 0, 0, 1};
  auto f = render();
  int64_t rendered = renderer().stats().textsRendered;
  Ink red = inkOf(f);
  int pureRed = 0;
  for (int y = red.y0; y <= red.y1; ++y)
    for (int x = red.x0; x <= red.x1; ++x)
      if (near(f.at(x, y), 255, 0, 0, 2)) ++pureRed;
  EXPECT_GT(pureRed, red.count / 3);

  t->color = {0, 0, 1, 0.5f};
  f = render();
  Pixel brightest{0, 0, 0, 0};
  // Tinting does not move the glyphs, so the red bounds still cover the text. Blue at alpha 0.5
  // over black gives about 128 on a fully covered pixel, and taking the bluest pixel passes over
  // the soft edges.
  for (int y = red.y0; y <= red.y1; ++y)
    for (int x = red.x0; x <= red.x1; ++x)
      brightest = std::max(brightest, f.at(x, y), [](Pixel a, Pixel b) { return a[2] < b[2]; });
  EXPECT_TRUE(near(brightest, 0, 0, 128, 2));
  EXPECT_EQ(renderer().stats().textsRendered, rendered);
}

TEST_F(TextDraw, BoldIsHeavierThanRegular) {
  startEngine(750, 1334);
  auto* t = text("重要提示", 0, 600, 750, 200, 60);
  int regular = inkOf(render()).count;
  t->bold = true;
  int bold = inkOf(render()).count;
  EXPECT_GT(bold, regular * 11 / 10);
}

TEST_F(TextDraw, PreferredSizeMeasuresInLayoutUnits) {
  startEngine(1500, 2668);  // screen scale must not leak into layout units
  auto* t = text("谜题", 0, 0, 1000, 100, 40);
  vm::Vec2 two = t->preferredSize();
  EXPECT_NEAR(two.x, 80, 4);
  EXPECT_GT(two.y, 40);
  t->text = "谜题谜题";
  EXPECT_NEAR(t->preferredSize().x, 2 * two.x, 2);
  t->node()->setSizeDelta({100, 100});
  // Four characters need about 160, more than the new width of 100, so the text wraps and grows
  // taller. No frame is rendered in between: each call has to measure the current text and rect.
  vm::Vec2 wrapped = t->preferredSize();
  EXPECT_LE(wrapped.x, 100);
  EXPECT_GT(wrapped.y, 1.5f * two.y);
}

}  // namespace
}  // namespace vmtest
