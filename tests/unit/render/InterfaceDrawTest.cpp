// Pixels of headless frames: what the interface pass draws where, with groups, masks, fills,
// order and transforms.
#include <gtest/gtest.h>

#include "unit/render/RenderFixture.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/RectMask.h"
#include "velmora/SortingOverride.h"

namespace vmtest {
namespace {

// Fully opaque colours replace what is below them, so samples can be compared with plain 0 and
// 255.
constexpr vm::Color kRed{1, 0, 0, 1};
constexpr vm::Color kGreen{0, 1, 0, 1};
constexpr vm::Color kWhite{1, 1, 1, 1};

class InterfaceDraw : public RenderFixture {};

TEST_F(InterfaceDraw, ImageFillsItsRectAndNothingElse) {
  // At this screen size one layout unit is one pixel, so the numbers given to image() can be read
  // directly as pixel positions.
  startEngine(750, 1334);
  image("red", 100, 200, 300, 150, kRed);
  auto f = render();
  // The image covers x 100 to 400 and y 200 to 350 with the upper ends excluded, so these samples
  // lie just inside opposite corners.
  EXPECT_TRUE(near(f.at(101, 201), 255, 0, 0));
  EXPECT_TRUE(near(f.at(398, 348), 255, 0, 0));
  EXPECT_TRUE(near(f.at(250, 275), 255, 0, 0));
  // One pixel outside each edge stays background.
  EXPECT_TRUE(near(f.at(99, 275), 0, 0, 0));
  EXPECT_TRUE(near(f.at(400, 275), 0, 0, 0));
  EXPECT_TRUE(near(f.at(250, 199), 0, 0, 0));
  EXPECT_TRUE(near(f.at(250, 350), 0, 0, 0));
  // The total over the whole frame catches stray pixels that the single samples would miss.
  EXPECT_EQ(inkIn(f, 0, 0, 750, 1334), 300 * 150);
}

TEST_F(InterfaceDraw, LayoutUnitsScaleWithTheScreen) {
  startEngine(1500, 2668);
  image("red", 100, 200, 300, 150, kRed);
  auto f = render();
  // Twice the width and height give a scale of 2: the 300 by 150 image becomes 600 by 300 pixels,
  // starting at x 200, y 400.
  EXPECT_EQ(inkIn(f, 0, 0, 1500, 2668), 600 * 300);
  EXPECT_TRUE(near(f.at(201, 401), 255, 0, 0));
  EXPECT_TRUE(near(f.at(199, 401), 0, 0, 0));
}

TEST_F(InterfaceDraw, ColourAlphaAndCanvasGroupsMultiply) {
  startEngine(750, 1334);
  auto* plain = image("plain", 0, 0, 100, 100, kWhite);
  // Half-transparent white over the black background gives about 128.
  plain->color.a = 0.5f;
  auto* outer = rectNode("outer", 200, 0, 300, 300);
  outer->addComponent<vm::CanvasGroup>()->alpha = 0.5f;
  image("half", 0, 0, 100, 100, kWhite, outer);
  // Positions are relative to the parent, so this starts at x 200 + 150 = 350. Its image is faded
  // by both groups: 0.5 * 0.5 = 0.25, or about 64 of 255.
  auto* inner = rectNode("inner", 150, 0, 100, 100, outer);
  inner->addComponent<vm::CanvasGroup>()->alpha = 0.5f;
  image("quarter", 0, 0, 100, 100, kWhite, inner);
  auto* off = rectNode("off", 600, 0, 100, 100);
  auto* disabledGroup = off->addComponent<vm::CanvasGroup>();
  // With alpha 0 the image would vanish completely if the disabled group still counted.
  disabledGroup->alpha = 0;
  disabledGroup->setEnabled(false);
  image("full", 0, 0, 100, 100, kWhite, off);

  auto f = render();
  EXPECT_TRUE(near(f.at(50, 50), 128, 128, 128, 2));
  EXPECT_TRUE(near(f.at(250, 50), 128, 128, 128, 2));
  EXPECT_TRUE(near(f.at(400, 50), 64, 64, 64, 2));
  EXPECT_TRUE(near(f.at(650, 50), 255, 255, 255)) << "a disabled group does not fade";

  outer->getComponent<vm::CanvasGroup>()->alpha = 0;
  f = render();
  // Alpha 0 on the outer group also hides the inner one. The region ends at x 500, short of the
  // unfaded image at 600.
  EXPECT_EQ(inkIn(f, 200, 0, 500, 300), 0);
}

TEST_F(InterfaceDraw, InactiveNodesAndDisabledImagesAreSkipped) {
  startEngine(750, 1334);
  auto* parent = rectNode("parent", 0, 0, 750, 300);
  image("child", 0, 0, 100, 100, kRed, parent);
  auto* disabled = image("disabled", 300, 0, 100, 100, kRed);
  disabled->setEnabled(false);
  // The child stays active itself, so this tests that an inactive parent hides it.
  parent->setActive(false);
  auto f = render();
  EXPECT_EQ(inkIn(f, 0, 0, 750, 1334), 0);
  parent->setActive(true);
  disabled->setEnabled(true);
  f = render();
  // The two squares do not overlap, so their pixels simply add up.
  EXPECT_EQ(inkIn(f, 0, 0, 750, 1334), 2 * 100 * 100);
}

TEST_F(InterfaceDraw, LaterSiblingsDrawOnTopAndReorderingFollows) {
  startEngine(750, 1334);
  image("under", 0, 0, 200, 200, kRed);
  auto* over = image("over", 100, 100, 200, 200, kGreen);
  auto f = render();
  // The images share the square from 100 to 200 on both axes, and the sample is its middle.
  EXPECT_TRUE(near(f.at(150, 150), 0, 255, 0));
  // Index 0 makes the green image the first sibling, so it is drawn first and the red one covers
  // it.
  over->node()->setSiblingIndex(0);
  f = render();
  EXPECT_TRUE(near(f.at(150, 150), 255, 0, 0));
}

TEST_F(InterfaceDraw, RectMaskClipsDescendantsAndNestedMasksIntersect) {
  startEngine(750, 1334);
  auto* mask = rectNode("mask", 100, 100, 200, 200);
  mask->addComponent<vm::RectMask>();
  // On screen this spans x 0 to 400 and y 150 to 250, while the mask lets through only x 100 to
  // 300.
  image("wide", -100, 50, 400, 100, kRed, mask);              // sticks out on both sides
  // On screen this spans 250 to 450 on both axes; cut by the outer mask's 100 to 300, that leaves
  // 250 to 300.
  auto* inner = rectNode("inner", 150, 150, 200, 200, mask);  // half outside the outer mask
  inner->addComponent<vm::RectMask>();
  // Far larger than both masks, so every visible edge of it comes from clipping.
  image("big", -500, -500, 2000, 2000, kGreen, inner);
  image("after", 600, 600, 50, 50, kRed);  // after the mask: not clipped

  auto f = render();
  EXPECT_TRUE(near(f.at(101, 200), 255, 0, 0));
  EXPECT_TRUE(near(f.at(99, 200), 0, 0, 0)) << "clipped at the mask's left edge";
  EXPECT_TRUE(near(f.at(300, 200), 0, 0, 0)) << "clipped at the mask's right edge";
  // The green child is limited to the overlap of both masks: x, y in [250, 300) (the red
  // child ends at y = 250).
  EXPECT_EQ(inkIn(f, 240, 250, 400, 400), 50 * 50);
  EXPECT_TRUE(near(f.at(249, 260), 0, 0, 0));
  EXPECT_TRUE(near(f.at(275, 275), 0, 255, 0));
  EXPECT_TRUE(near(f.at(625, 625), 255, 0, 0));

  // Only the outer mask is switched off, which lets the red image reach its full width from x 0.
  mask->getComponent<vm::RectMask>()->setEnabled(false);
  f = render();
  EXPECT_TRUE(near(f.at(50, 200), 255, 0, 0)) << "a disabled mask clips nothing";
}

TEST_F(InterfaceDraw, RaycastsFollowTheRectAndTheMasks) {
  startEngine(750, 1334);
  auto* mask = rectNode("mask", 100, 100, 200, 200);
  mask->addComponent<vm::RectMask>();
  auto* img = image("wide", -100, 50, 400, 100, kRed, mask);
  // The image's own raycast ignores masks: x 50 hits although the mask starts at 100. Whoever
  // picks a target has to ask RectMask::passes as well, which rejects that point below.
  EXPECT_TRUE(img->raycast({50, 200}));
  // Misses because the image begins at y 150.
  EXPECT_FALSE(img->raycast({50, 100}));
  EXPECT_FALSE(vm::RectMask::passes(img->node(), {50, 200}));
  EXPECT_TRUE(vm::RectMask::passes(img->node(), {150, 200}));
  EXPECT_TRUE(vm::RectMask::passes(mask, {50, 200})) << "a mask does not clip its own node";
}

// One row of the fill table: the image settings and which quarters they should leave visible.
struct FillCase {
  const char* name;
  vm::FillMethod method;
  float amount;
  // The meaning depends on the method. Horizontal fills start at the left for 0 and the right for
  // 1, vertical ones at the bottom for 0 and the top for 1. In the radial rows 0 is bottom, 2 is
  // top and 3 is left.
  int origin;
  // Matters for the radial rows; the linear rows all pass true.
  bool clockwise;
  // Which quarter of a 200×200 image shows: lower-left, lower-right, upper-left, upper-right.
  bool ll, lr, ul, ur;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class ImageFill : public RenderFixture, public ::testing::WithParamInterface<FillCase> {};

// Quarters suffice because each row's fill ends on a boundary between them. For example, a radial
// half from the top going clockwise sweeps down the right side, so upper-right and lower-right
// show and the left side stays empty.
TEST_P(ImageFill, ShowsThePartTheFillAsksFor) {
  const FillCase& c = GetParam();
  startEngine(750, 1334);
  auto* img = image("fill", 100, 100, 200, 200, kWhite);
  img->fillMethod = c.method;
  img->fillAmount = c.amount;
  img->fillOrigin = c.origin;
  img->fillClockwise = c.clockwise;
  auto f = render();
  // Sample the middle of each quarter.
  EXPECT_EQ(near(f.at(150, 150), 255, 255, 255), c.ll) << "lower-left";
  // Comparing two booleans checks both directions: a quarter that should be empty fails when it is
  // drawn, just as a missing one does.
  EXPECT_EQ(near(f.at(250, 150), 255, 255, 255), c.lr) << "lower-right";
  EXPECT_EQ(near(f.at(150, 250), 255, 255, 255), c.ul) << "upper-left";
  EXPECT_EQ(near(f.at(250, 250), 255, 255, 255), c.ur) << "upper-right";
}

// Short names that keep the table's columns narrow.
constexpr auto kH = vm::FillMethod::Horizontal;
constexpr auto kV = vm::FillMethod::Vertical;
constexpr auto kR = vm::FillMethod::Radial360;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFill,
    ::testing::Values(
        //        name                                method amount origin cw    ll     lr     ul     ur
        FillCase{"HorizontalLeftHalf",               kH, 0.5f,  0, true,  true,  false, true,  false},
        FillCase{"HorizontalRightHalf",              kH, 0.5f,  1, true,  false, true,  false, true},
        FillCase{"VerticalBottomHalf",               kV, 0.5f,  0, true,  true,  true,  false, false},
        FillCase{"VerticalTopHalf",                  kV, 0.5f,  1, true,  false, false, true,  true},
        FillCase{"HorizontalEmpty",                  kH, 0,     0, true,  false, false, false, false},
        FillCase{"RadialBottomClockwiseQuarter",     kR, 0.25f, 0, true,  true,  false, false, false},
        FillCase{"RadialBottomAnticlockwiseQuarter", kR, 0.25f, 0, false, false, true,  false, false},
        FillCase{"RadialTopClockwiseHalf",           kR, 0.5f,  2, true,  false, true,  false, true},
        FillCase{"RadialLeftClockwiseThreeQuarters", kR, 0.75f, 3, true,  false, true,  true,  true},
        FillCase{"RadialFull",                       kR, 1,     0, true,  true,  true,  true,  true},
        FillCase{"RadialEmpty",                      kR, 0,     0, true,  false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(InterfaceDraw, HorizontalHalfFillCoversHalfThePixels) {
  startEngine(750, 1334);
  auto* img = image("fill", 100, 100, 200, 100, kWhite);
  img->fillMethod = vm::FillMethod::Horizontal;
  img->fillAmount = 0.5f;
  auto f = render();
  // Half of the 200 wide image is 100 columns of 100 pixels. The next check finds the same count
  // left of x 200, so all of it lies in the left half.
  EXPECT_EQ(inkIn(f, 0, 0, 750, 1334), 100 * 100);
  EXPECT_EQ(inkIn(f, 100, 100, 200, 200), 100 * 100);
}

TEST_F(InterfaceDraw, RotationAndScaleTurnTheQuad) {
  startEngine(750, 1334);
  auto* n = rectNode("turned", 0, 0, 200, 200);
  // With the pivot in the middle, the position below places the centre, and rotation and scale
  // leave that point where it is.
  n->setPivot({0.5f, 0.5f});
  n->setAnchoredPosition({375, 667});
  n->addComponent<vm::Image>()->color = kRed;
  n->setLocalRotation(45);
  auto f = render();
  // A diamond now: its tips reach 141 px from the centre along the axes, its old corners are empty.
  EXPECT_TRUE(near(f.at(375 + 135, 667), 255, 0, 0));
  EXPECT_TRUE(near(f.at(375, 667 + 135), 255, 0, 0));
  // This spot lies inside the unturned square but outside the diamond, where the horizontal and
  // vertical distances may add up to only 141; here they make 190.
  EXPECT_TRUE(near(f.at(375 + 95, 667 + 95), 0, 0, 0));
  int area = inkIn(f, 0, 0, 750, 1334);
  // Slanted edges cut through pixels, so the count may differ from 40000 by 2 percent, which is
  // 800.
  EXPECT_NEAR(area, 200 * 200, 200 * 200 / 50);

  n->setLocalRotation(0);
  // The 200 by 200 square becomes 100 wide and 400 high. It reaches 200 up from the centre, so 190
  // is inside, but only 50 sideways, so 60 is outside.
  n->setLocalScale({0.5f, 2});
  f = render();
  EXPECT_TRUE(near(f.at(375, 667 + 190), 255, 0, 0));
  EXPECT_TRUE(near(f.at(375 + 60, 667), 0, 0, 0));
}

TEST_F(InterfaceDraw, ImagesFromTemplatesUseTheRegisteredFields) {
  startEngine(750, 1334);
  // The image stretches over the whole 200 by 100 panel, and fillMethod 1 must arrive as
  // Horizontal.
  auto copy = vm::Templates::instantiateText(R"({
    "name": "panel", "rect": {"anchor": [0, 0], "pivot": [0, 0], "size": [200, 100], "pos": [10, 20]},
    "components": [{"type": "CanvasGroup", "alpha": 0.5}],
    "children": [{"name": "img", "rect": {"stretch": true},
                  "components": [{"type": "Image", "color": "#00ff00", "fillMethod": 1, "fillAmount": 0.5,
                                  "raycastTarget": false}]}]
  })",
                                             "test");
  ASSERT_TRUE(copy);
  copy->setParent(vm::Engine::instance().canvas());
  auto* img = copy->find("img")->getComponent<vm::Image>();
  ASSERT_TRUE(img);
  EXPECT_FALSE(img->raycastTarget);
  EXPECT_EQ(img->fillMethod, vm::FillMethod::Horizontal);
  auto f = render();
  // Half of the panel's width is 100, so 100 by 100 pixels show, from x 10 to 110 and y 20 to 120.
  EXPECT_EQ(inkIn(f, 0, 0, 750, 1334), 100 * 100);
  // The middle of the filled part: full green halved by the panel's group.
  EXPECT_TRUE(near(f.at(60, 70), 0, 128, 0, 2));
}

}  // namespace
}  // namespace vmtest

namespace vmtest {
namespace {

// The fixture declared further up is visible here because unnamed namespaces in one source file
// are the same namespace.
TEST_F(InterfaceDraw, SortingOverrideDrawsASubtreeAboveLaterLayers) {
  startEngine(750, 1334);
  vm::Node* level = rectNode("level", 0, 0, 750, 1334);
  vm::Image* coin = image("coin", 100, 100, 100, 100, {1, 0, 0, 1}, level);
  // Lands at 140 to 160 on both axes, so the sample at 150 hits the dot and the one at 120 hits
  // only the coin.
  image("dot", 40, 40, 20, 20, {0, 1, 0, 1}, coin->node());  // children come along
  image("topbar", 0, 0, 750, 300, {0, 0, 1, 1});             // a later layer covering it
  auto f = render();
  EXPECT_TRUE(near(f.at(150, 150), 0, 0, 255)) << "tree order: the later layer wins";

  // The override is added with no settings; its presence alone lifts the coin and its child above
  // the top bar.
  coin->node()->addComponent<vm::SortingOverride>();
  f = render();
  EXPECT_TRUE(near(f.at(120, 120), 255, 0, 0)) << "the overridden subtree draws last";
  EXPECT_TRUE(near(f.at(150, 150), 0, 255, 0)) << "with its children above it";
  EXPECT_TRUE(near(f.at(250, 150), 0, 0, 255)) << "the rest keeps its order";
}

}  // namespace
}  // namespace vmtest
