// Anchored layout units against screen pixels at the design width and at a wider phone.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"

using namespace vm;

namespace vmtest {
namespace {

struct Screen {
  int w, h;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// Screen. Without it a failing parameter is printed as raw bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class Coordinates : public EngineFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    startEngine(GetParam().w, GetParam().h);
    // Pixels per layout unit: 1 on the 750 wide screen, 1080 / 750 = 1.44 on the wider one.
    scale = static_cast<float>(GetParam().w) / 750.0f;
    w = static_cast<float>(GetParam().w);
    h = static_cast<float>(GetParam().h);
  }
  // Both anchors are the same point, so the size delta is the full size of the node. The local
  // shared_ptr ends on return, which means the raw pointer is valid only as long as the parent
  // holds the node.
  Node* add(Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 pos, Node* parent = nullptr) {
    auto n = Node::create("N", true);
    n->setParent(parent ? parent : Engine::instance().canvas());
    n->setAnchors(anchor, anchor);
    n->setPivot(pivot);
    n->setSizeDelta(size);
    n->setAnchoredPosition(pos);
    return n.get();
  }
  float scale = 1, w = 0, h = 0;
};

void expectNear(Vec2 a, Vec2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST_P(Coordinates, CanvasCoversTheScreenAtWidthOver750) {
  EXPECT_FLOAT_EQ(Engine::instance().canvasScale(), scale);
  Node* canvas = Engine::instance().canvas();
  EXPECT_NEAR(canvas->size().x, 750, 1e-3f);
  // The width in units is fixed and the height follows from the screen: 1334 / 1 = 1334, but 1920
  // / 1.44 = 1333.33.
  EXPECT_NEAR(canvas->size().y, h / scale, 1e-2f);
  Rect r = canvas->worldBounds();
  expectNear(r.min(), {0, 0}, "canvas min");
  expectNear(r.max(), {w, h}, "canvas max");
}

TEST_P(Coordinates, CornerAnchoredChildrenLandOnTheRightPixels) {
  struct Case {
    Vec2 anchor, pivot;
  };
  // In the first five cases pivot and anchor coincide. The last one differs, so that a mix-up of
  // the two shows.
  const Case cases[] = {{{0, 0}, {0, 0}},
                        {{1, 0}, {1, 0}},
                        {{1, 1}, {1, 1}},
                        {{0, 1}, {0, 1}},
                        {{0.5f, 0.5f}, {0.5f, 0.5f}},
                        {{1, 1}, {0.5f, 0.5f}}};
  for (const Case& c : cases) {
    std::string what = "anchor " + std::to_string(c.anchor.x) + "," + std::to_string(c.anchor.y) +
                       " pivot " + std::to_string(c.pivot.x) + "," + std::to_string(c.pivot.y);
    Vec2 size{100, 50}, pos{-20, 30};
    Node* n = add(c.anchor, c.pivot, size, pos);
    // For the last case at 1080 x 1920 the pivot lands at 1080 - 20 * 1.44 = 1051.2 and 1920 + 30
    // * 1.44 = 1963.2. The node measures 144 x 72 pixels, so half of that is subtracted to get its
    // lower left corner, 979.2 and 1927.2. The y axis points up.
    Vec2 pivotPixel{c.anchor.x * w + pos.x * scale, c.anchor.y * h + pos.y * scale};
    expectNear(n->worldPosition(), pivotPixel, what + " position");
    Vec2 corners[4];
    n->worldCorners(corners);
    Vec2 lowerLeft = pivotPixel - c.pivot * size * scale;
    expectNear(corners[0], lowerLeft, what + " lower left");
    expectNear(corners[2], lowerLeft + size * scale, what + " upper right");
    // Hit testing must agree with the corners: the middle of the rect is inside, and a point one
    // pixel diagonally beyond the lower left corner is outside.
    EXPECT_TRUE(n->containsWorldPoint(lowerLeft + size * scale * 0.5f)) << what;
    EXPECT_FALSE(n->containsWorldPoint(lowerLeft - Vec2{1, 1})) << what;
  }
}

TEST_P(Coordinates, WorldWriteIsTheInverseOfTheAnchoredLayout) {
  Node* n = add({1, 1}, {0.5f, 0.5f}, {80, 80}, {0, 0});
  Vec2 pointer{w * 0.25f, h * 0.75f};
  n->setWorldPosition(pointer);
  expectNear(n->worldPosition(), pointer, "world");
  // The anchor sits at the upper right corner, so the expected position is negative. At 1080 x
  // 1920 the pointer is (270, 1440), the distance from the corner is (-810, -480) pixels, and
  // dividing by 1.44 gives (-562.5, -333.33) units.
  expectNear(n->anchoredPosition(), (pointer - Vec2{w, h}) / scale, "anchored");
}

TEST_P(Coordinates, NestedAndStretchedRects) {
  // A bottom-left panel of 300 x 200 units, a child anchored to its top-right corner.
  Node* panel = add({0, 0}, {0, 0}, {300, 200}, {10, 10});
  Node* child = add({1, 1}, {0.5f, 0.5f}, {20, 20}, {-10, -10}, panel);
  // The panel starts at (10, 10), so its top-right corner is at (310, 210) units. The child's
  // offset of -10 brings it to (300, 200), which is (432, 288) pixels at scale 1.44.
  expectNear(child->worldPosition(), Vec2{300, 200} * scale, "nested");
  auto full = Node::create("Full", true);
  full->setParent(Engine::instance().canvas());
  // With the anchors on opposite corners the size delta is added to the span between them, so zero
  // means exactly the parent's size.
  full->setAnchors({0, 0}, {1, 1});
  full->setSizeDelta({0, 0});
  Rect r = full->worldBounds();
  expectNear(r.min(), {0, 0}, "stretch min");
  expectNear(r.max(), {w, h}, "stretch max");
}

INSTANTIATE_TEST_SUITE_P(Engine, Coordinates,
                         ::testing::Values(Screen{750, 1334}, Screen{1080, 1920}),
                         [](const auto& info) {
                           // Parameter names may hold only letters, digits and underscores, hence
                           // the x between the numbers.
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace vmtest
