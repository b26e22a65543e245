// The shared drag conventions: the box test's strict and inclusive bounds, the overlap test
// that counts touching edges, the pointer-follow variants and the reach rule that keeps a
// dragged piece inside the level area.
#include <gtest/gtest.h>

#include <functional>

#include "levels/LevelScript.h"
#include "levels/input/DragRules.h"
#include "support/EngineFixture.h"
#include "velmora/Engine.h"
#include "velmora/EventSystem.h"
#include "velmora/Image.h"
#include "velmora/Input.h"
#include "velmora/Node.h"

namespace {

using Box = DragRules::Box;

TEST(DragRulesTest, BoxBoundsAreStrictUnlessClosed) {
  // x (-150, +150), y (-70, +120) around T = (10, 20).
  const Box box{150, 150, 70, 120};
  const vm::Vec2 t{10, 20};
  struct Case {
    vm::Vec2 p;
    bool strict, closed;
  };
  // The edges are 10 - 150 = -140 and 10 + 150 = 160 on x, 20 - 70 = -50 and 20 + 120 = 140 on y.
  // A point exactly on one of them is where strict and closed differ.
  const Case cases[] = {
      {{10, 20}, true, true},       {{159.9f, 139.9f}, true, true}, {{160, 20}, false, true},
      {{-140, 20}, false, true},    {{10, -50}, false, true},       {{10, 140}, false, true},
      {{10, 140.5f}, false, false}, {{-140.5f, 20}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DragRules::within(c.p, t, box), c.strict) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(DragRules::within(c.p, t, box.closed()), c.closed) << c.p.x << ", " << c.p.y;
  }
  EXPECT_TRUE(DragRules::within({5, -5}, {}, Box::around(6)));
  // The second value is the reach on y, and y = 7 lies right on that strict edge.
  EXPECT_FALSE(DragRules::within({0, 7}, {}, Box::around(8, 7)));
}

TEST(DragRulesTest, RectanglesThatOnlyTouchStillOverlap) {
  // Half sizes, not full ones: centres 10 + 10 = 20 apart touch, and 20.5 leaves a gap of half a
  // unit.
  const vm::Vec2 half{10, 10};
  EXPECT_TRUE(DragRules::overlaps({0, 0}, half, {20, 0}, half)) << "edge to edge on x";
  EXPECT_TRUE(DragRules::overlaps({0, 0}, half, {0, -20}, half)) << "edge to edge on y";
  EXPECT_TRUE(DragRules::overlaps({0, 0}, half, {-20, 20}, half)) << "corner to corner";
  EXPECT_FALSE(DragRules::overlaps({0, 0}, half, {20.5f, 0}, half));
  EXPECT_FALSE(DragRules::overlaps({0, 0}, half, {0, 20.5f}, half));
}

class DragFollowTest : public vmtest::EngineFixture {
 protected:
  void SetUp() override { startEngine(750, 1334); }
  // The raw pointer outlives the local handle because the parent keeps the node, so setParent has
  // to come before the return.
  vm::Node* piece(vm::Node* parent = nullptr) {
    auto n = vm::Node::create("piece", true);
    n->setSizeDelta({50, 50});
    n->setAnchoredPosition({100, 200});
    n->setParent(parent ? parent : vm::Engine::instance().canvas());
    return n.get();
  }
};

// The steps build on each other: followY starts where followX left the node, which is why x is
// still 40 in its check. Reordering them changes the expected values.
TEST_F(DragFollowTest, VariantsMoveOnlyWhatTheyFollow) {
  vm::Node* n = piece();
  vm::Vec2 start = n->worldPosition();
  vm::Input::setPointer({40, 60});
  DragRules::followX(n);
  EXPECT_EQ(n->worldPosition(), (vm::Vec2{40, start.y}));
  DragRules::followY(n);
  EXPECT_EQ(n->worldPosition(), (vm::Vec2{40, 60}));
  DragRules::followWithOffset(n, {5, -5});
  EXPECT_EQ(n->worldPosition(), (vm::Vec2{45, 55}));
  DragRules::follow(n);
  EXPECT_EQ(n->worldPosition(), (vm::Vec2{40, 60}));

  // The node now sits at screen y 60, which is 607 below the screen's middle at 667, so a floor of
  // -300 lifts it. The floor of -400 then lies beneath it and must not pull it down.
  float x = n->anchoredPosition().x;
  DragRules::clampAboveFloor(n, -300);
  EXPECT_EQ(n->anchoredPosition(), (vm::Vec2{x, -300})) << "below the floor: lifted onto it";
  DragRules::clampAboveFloor(n, -400);
  EXPECT_EQ(n->anchoredPosition(), (vm::Vec2{x, -300})) << "above the floor: untouched";
}

TEST_F(DragFollowTest, DrawAtClampsToTheLastPlace) {
  vm::Node* a = piece();
  vm::Node* b = piece();
  // An index of 5 is more than the two pieces need, so a must land right behind b in the order, at
  // the end.
  DragRules::drawAt(a, 5);
  EXPECT_EQ(a->siblingIndex(), b->siblingIndex() + 1);
}

TEST_F(DragFollowTest, APieceThatIsNoLongerPickableLetsTheFingerThrough) {
  vm::Node* n = piece();
  // The piece needs a graphic to be hit at all, otherwise the first check would already fail.
  n->addComponent<vm::Image>();
  vm::Vec2 centre = n->worldPosition();
  EXPECT_EQ(vm::EventSystem::topmostAt(centre), n);
  DragRules::setPickable(n, false);
  EXPECT_NE(vm::EventSystem::topmostAt(centre), n);
  DragRules::setPickable(n, true);
  EXPECT_EQ(vm::EventSystem::topmostAt(centre), n);
  // A null node is accepted and ignored.
  DragRules::setPickable(nullptr, false);
}

// A level area like the level screen's: 750 x 1000 units in the middle of a 750 x 1334 screen,
// so it spans x 0 ... 750 and y 167 ... 1167 in screen pixels (scaled by `scale`).
class KeepInReachTest : public vmtest::EngineFixture {
 protected:
  // The area carries a LevelScript, unlike the canvas that holds DragFollowTest's pieces. Those
  // follow the pointer down to y 60, while a piece in here is stopped by the area's edges.
  void SetUp() override {
    startEngine(750, 1334);
    auto a = vm::Node::create("GK9999", true);
    a->setSizeDelta({750, 1000});
    a->setParent(vm::Engine::instance().canvas());
    a->addComponent<LevelScript>();
    area = a.get();
  }
  vm::Node* piece(vm::Vec2 size, vm::Vec2 pivot = {0.5f, 0.5f}) {
    auto n = vm::Node::create("piece", true);
    n->setSizeDelta(size);
    n->setPivot(pivot);
    n->setParent(area);
    return n.get();
  }
  vm::Node* area = nullptr;
};

// One row of the reach table. Size is in the area's own units, so areaScale shrinks the piece too,
// while pointer and centre are in screen pixels.
struct ReachCase {
  const char* what;
  vm::Vec2 size, pivot;
  float areaScale;
  std::function<void(vm::Node*)> move;
  vm::Vec2 pointer;
  vm::Vec2 centre;  // where the piece's centre ends up, in screen pixels
};

TEST_F(KeepInReachTest, APieceFollowsTheFingerOnlyAsFarAsTheLevelArea) {
  auto follow = [](vm::Node* n) { DragRules::follow(n); };
  // The rows fit a margin of half the piece's size, capped at 60 area units. A piece of 50 stops
  // 25 inside the edge, at y 167 + 25 = 192. The piece 240 long stops at x 60 and not 120, so half
  // of what would stick out does. At scale 0.5 the area starts at x 187.5 and the cap becomes 30
  // pixels, which gives 217.5.
  const ReachCase cases[] = {
      {"inside, under the finger", {50, 50}, {0.5f, 0.5f}, 1, follow, {300, 500}, {300, 500}},
      {"below: wholly above the button bar",
       {50, 50},
       {0.5f, 0.5f},
       1,
       follow,
       {375, 20},
       {375, 192}},
      {"off the top left corner", {50, 50}, {0.5f, 0.5f}, 1, follow, {-100, 1300}, {25, 1142}},
      {"a long piece reaches past the edge",
       {240, 60},
       {0.5f, 0.5f},
       1,
       follow,
       {-100, 600},
       {60, 600}},
      {"the centre counts, not the pivot", {100, 200}, {0.5f, 1}, 1, follow, {375, 20}, {375, 227}},
      {"a smaller area keeps a smaller reach",
       {200, 200},
       {0.5f, 0.5f},
       0.5f,
       follow,
       {0, 0},
       {217.5f, 447}},
      {"sideways only",
       {50, 50},
       {0.5f, 0.5f},
       1,
       [](vm::Node* n) { DragRules::followX(n); },
       {-200, 20},
       {25, 667}},
      {"up and down only",
       {50, 50},
       {0.5f, 0.5f},
       1,
       [](vm::Node* n) { DragRules::followY(n); },
       {-200, 20},
       {375, 192}},
      {"held above the finger",
       {50, 50},
       {0.5f, 0.5f},
       1,
       [](vm::Node* n) {
         // Pointer and offset add up to y 1300, above the area's top at 1167, so the centre stops
         // at 1167 - 25 = 1142.
         DragRules::followWithOffset(n, {0, 100});
       },
       {375, 1200},
       {375, 1142}},
  };
  for (const ReachCase& c : cases) {
    // The scale is set before the piece moves, since the reach depends on it.
    area->setLocalScale({c.areaScale, c.areaScale});
    // A new piece for each row starts in the middle of the area, at (375, 667). The one-axis rows
    // rely on that for the coordinate they leave alone.
    vm::Node* n = piece(c.size, c.pivot);
    vm::Input::setPointer(c.pointer);
    c.move(n);
    // Taken from the bounds, so that the row with its pivot on the top edge is judged by its
    // centre too.
    vm::Vec2 centre = n->worldBounds().center();
    EXPECT_NEAR(centre.x, c.centre.x, 0.01f) << c.what;
    EXPECT_NEAR(centre.y, c.centre.y, 0.01f) << c.what;
  }
}

}  // namespace
