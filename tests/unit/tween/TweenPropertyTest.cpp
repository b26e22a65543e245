// What each kind of tween writes, and that it writes nothing else.
#include <gtest/gtest.h>

#include "unit/tween/TweenFixture.h"
#include "velmora/CanvasGroup.h"
#include "velmora/SpriteRenderer.h"

using namespace vm;

namespace vmtest {
namespace {

using TweenProperty = TweenFixture;

// A failed expectation reports a line in this helper and not the caller's, so the text in what is
// needed to tell which check went wrong.
void expectNear(Vec2 actual, Vec2 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_F(TweenProperty, PerAxisTweensLeaveTheOtherAxisAlone) {
  struct Case {
    const char* name;
    // Plain function pointers, which the lambdas in the table convert to because they capture
    // nothing.
    Tween (*start)(Node*);
    Vec2 (*read)(const Node*);
    Vec2 expected;
  };
  const Case cases[] = {
      {"anchored x",
       [](Node* n) { return Tweens::moveAnchoredX(n, 40, 0.2f); },
       [](const Node* n) { return n->anchoredPosition(); },
       {40, 7}},
      {"anchored y",
       [](Node* n) { return Tweens::moveAnchoredY(n, 40, 0.2f); },
       [](const Node* n) { return n->anchoredPosition(); },
       {3, 40}},
      {"local x",
       [](Node* n) { return Tweens::moveLocalX(n, 40, 0.2f); },
       [](const Node* n) { return n->localPosition(); },
       {40, 7}},
      {"local y",
       [](Node* n) { return Tweens::moveLocalY(n, 40, 0.2f); },
       [](const Node* n) { return n->localPosition(); },
       {3, 40}},
      {"scale x",
       [](Node* n) { return Tweens::scaleX(n, 40, 0.2f); },
       [](const Node* n) { return n->localScale(); },
       {40, 7}},
      {"scale y",
       [](Node* n) { return Tweens::scaleY(n, 40, 0.2f); },
       [](const Node* n) { return n->localScale(); },
       {3, 40}},
  };
  for (const Case& c : cases) {
    // Under the canvas, which is centred, local and anchored positions coincide for a centred node.
    Node* n = addRect(c.name);
    // The two axes start at different values, neither of them 0 or 40. After an x tween the result
    // must be (40, 7), and a tween that reset or copied the other axis would be noticed.
    n->setAnchoredPosition({3, 7});
    n->setLocalScale({3, 7});
    c.start(n);
    seconds(0.2f);
    expectNear(c.read(n), c.expected, 1e-4f, c.name);
  }
}

TEST_F(TweenProperty, WorldAxisTweensKeepTheOtherWorldCoordinate) {
  Node* parent = addRect("Parent");
  parent->setLocalRotation(30);  // world axes differ from the parent's own
  Node* child = addRect("Child", parent);
  child->setAnchoredPosition({20, 10});
  Vec2 before = child->worldPosition();
  // With the parent turned by 30 degrees, a move along world x changes both of the child's local
  // coordinates, so the tween cannot get by with writing just one of them.
  Tweens::moveX(child, before.x + 100, 0.2f);
  seconds(0.2f);
  expectNear(child->worldPosition(), {before.x + 100, before.y}, 1e-2f, "moveX");
  Tweens::moveY(child, 50, 0.2f);
  seconds(0.2f);
  // x must still be where moveX left it, 100 past the start.
  expectNear(child->worldPosition(), {before.x + 100, 50}, 1e-2f, "moveY");
}

TEST_F(TweenProperty, ConcurrentAxisTweensCombine) {
  Tweens::moveAnchoredX(node, 100, 0.5f).ease(Ease::Linear);
  // Half as long as the x tween. At 0.25 s y has arrived at -60 while x is halfway at 50;
  // afterwards x goes on alone and y must hold.
  Tweens::moveAnchoredY(node, -60, 0.25f).ease(Ease::Linear);
  seconds(0.25f);
  expectNear(node->anchoredPosition(), {50, -60}, 0.01f, "midway");
  seconds(0.25f);
  expectNear(node->anchoredPosition(), {100, -60}, 0.01f, "end");
}

TEST_F(TweenProperty, UniformScaleSizeAndAlphas) {
  // Unequal on purpose: a uniform scale to 1 runs each axis from its own start, so halfway is
  // (1.5, 2.5) and not one shared factor.
  node->setLocalScale({2, 4});
  auto* group = node->addComponent<CanvasGroup>();
  auto world = Node::create("Sprite");
  world->setParent(Engine::instance().root());
  auto* sprite = world->addComponent<SpriteRenderer>();
  sprite->color = {0.2f, 0.4f, 0.6f, 1};
  Tweens::scale(node, 1.0f, 0.5f).ease(Ease::Linear);
  // from() replaces the node's current size as the start. Halfway between (100, 150) and (300, 50)
  // is (200, 100).
  Tweens::size(node, {300, 50}, 0.5f).ease(Ease::Linear).from(Vec2{100, 150});
  Tweens::fade(group, 0, 0.5f).ease(Ease::Linear);
  Tweens::fade(sprite, 0.5f, 0.5f).ease(Ease::Linear);
  seconds(0.25f);
  expectNear(node->localScale(), {1.5f, 2.5f}, 1e-4f, "scale");
  expectNear(node->sizeDelta(), {200, 100}, 1e-3f, "size");
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(sprite->color.a, 0.75f, 1e-4f);
  EXPECT_EQ(sprite->color.r, 0.2f);  // only the alpha is the tween's
  seconds(0.25f);
  // Exact comparisons: the last step has to write the target value itself, without a rounding
  // remainder.
  EXPECT_EQ(node->localScale(), (Vec2{1, 1}));
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(sprite->color.a, 0.5f);
}

TEST_F(TweenProperty, GenericValueCallsTheSetterAndOnUpdate) {
  std::vector<float> seen;
  int updates = 0;
  Tweens::value(10, 20, 0.1f, [&](float v) { seen.push_back(v); }).ease(Ease::Linear).onUpdate([&] {
    ++updates;
  });
  seconds(0.2f);
  // Twelve frames run but the tween lasts six, so this also shows that the setter is not called
  // after the end. It stops the test on failure because the vector is indexed next.
  ASSERT_EQ(seen.size(), 6u);  // one call per frame of its 0.1 s
  // The third call comes at 0.05 s, halfway from 10 to 20.
  EXPECT_NEAR(seen[2], 15, 1e-3f);
  EXPECT_EQ(seen.back(), 20);
  EXPECT_EQ(updates, 6);
}

// At 1080 x 1920 one layout unit is 1.44 pixels, so anchored and world positions part ways.
class TweenOnWideScreen : public TweenFixture {
 protected:
  // Replaces the base SetUp without calling it, so node stays null in these tests and corner is
  // the one to use.
  void SetUp() override {
    startEngine(1080, 1920);
    corner = addRect("Corner");
    corner->setAnchors({1, 1}, {1, 1});  // top-right corner of the screen
    corner->setAnchoredPosition({0, 0});
  }
  Node* corner = nullptr;
};

TEST_F(TweenOnWideScreen, AnchoredTweenMovesInLayoutUnits) {
  ASSERT_FLOAT_EQ(Engine::instance().canvasScale(), 1.44f);
  expectNear(corner->worldPosition(), {1080, 1920}, 0.01f, "start");
  Tweens::moveAnchored(corner, {-100, -100}, 0.3f);
  seconds(0.3f);
  expectNear(corner->anchoredPosition(), {-100, -100}, 1e-4f, "anchored");
  // 100 layout units at 1.44 pixels each are 144 pixels on both axes.
  expectNear(corner->worldPosition(), {1080 - 144, 1920 - 144}, 0.01f, "pixels");
}

TEST_F(TweenOnWideScreen, WorldTweenMovesInScreenPixels) {
  Tweens::move(corner, {540, 960}, 0.4f).ease(Ease::Linear);
  seconds(0.2f);
  // Half the way from (1080, 1920) to (540, 960), measured in pixels.
  expectNear(corner->worldPosition(), {810, 1440}, 0.05f, "half way");
  seconds(0.2f);
  expectNear(corner->worldPosition(), {540, 960}, 0.01f, "centre of the screen");
  // The same place in layout units from the corner: -540 / 1.44 = -375 and -960 / 1.44 = -666.67.
  expectNear(corner->anchoredPosition(), {-375, -1333.3333f / 2}, 0.01f, "anchored");
}

}  // namespace
}  // namespace vmtest
