// The shared drag conventions: the box test's strict and inclusive bounds, the overlap test
// that counts touching edges, and the pointer-follow variants.
#include <gtest/gtest.h>

#include "levels/input/DragRules.h"
#include "support/EngineFixture.h"
#include "velmora/Engine.h"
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
  // With T added the box spans x -140 to 160 and y -50 to 140, so 160, -140, -50 and 140 lie
  // exactly on an edge and give different answers for the strict and the closed box. The points at
  // 140.5 and -140.5 lie half a unit outside and must fail both.
  const Case cases[] = {
      {{10, 20}, true, true},       {{159.9f, 139.9f}, true, true}, {{160, 20}, false, true},
      {{-140, 20}, false, true},    {{10, -50}, false, true},       {{10, 140}, false, true},
      {{10, 140.5f}, false, false}, {{-140.5f, 20}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DragRules::within(c.p, t, box), c.strict) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(DragRules::within(c.p, t, box.closed()), c.closed) << c.p.x << ", " << c.p.y;
  }
  // One argument sets the same reach on both axes. With two, the first is the x reach and the
  // second the y reach: (0, 7) sits on the y edge at 7 and is refused, though a reach of 8 would
  // have let it in.
  EXPECT_TRUE(DragRules::within({5, -5}, {}, Box::around(6)));
  EXPECT_FALSE(DragRules::within({0, 7}, {}, Box::around(8, 7)));
}

TEST(DragRulesTest, RectanglesThatOnlyTouchStillOverlap) {
  // Half extents, so two such boxes meet when their centres are 20 apart on an axis; 20.5 leaves a
  // gap of half a unit.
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
  vm::Node* piece(vm::Node* parent = nullptr) {
    auto n = vm::Node::create("piece", true);
    n->setSizeDelta({50, 50});
    n->setAnchoredPosition({100, 200});
    // The parent keeps the node alive once the local handle goes out of scope, so this has to
    // happen before the raw pointer is returned.
    n->setParent(parent ? parent : vm::Engine::instance().canvas());
    return n.get();
  }
};

TEST_F(DragFollowTest, VariantsMoveOnlyWhatTheyFollow) {
  vm::Node* n = piece();
  vm::Vec2 start = n->worldPosition();
  // No frame is run in this test: each follow call reads the pointer as it is set here.
  vm::Input::setPointer({40, 60});
  DragRules::followX(n);
  EXPECT_EQ(n->worldPosition(), (vm::Vec2{40, start.y}));
  DragRules::followY(n);
  EXPECT_EQ(n->worldPosition(), (vm::Vec2{40, 60}));
  DragRules::followWithOffset(n, {5, -5});
  EXPECT_EQ(n->worldPosition(), (vm::Vec2{45, 55}));
  DragRules::follow(n);
  EXPECT_EQ(n->worldPosition(), (vm::Vec2{40, 60}));

  // At 750 x 1334 the canvas centre is (375, 667), so the pointer's y of 60 is an anchored y of
  // -607, well under the floor of -300. x is read back first to show that the clamp leaves it
  // alone.
  float x = n->anchoredPosition().x;
  DragRules::clampAboveFloor(n, -300);
  EXPECT_EQ(n->anchoredPosition(), (vm::Vec2{x, -300})) << "below the floor: lifted onto it";
  DragRules::clampAboveFloor(n, -400);
  EXPECT_EQ(n->anchoredPosition(), (vm::Vec2{x, -300})) << "above the floor: untouched";
}

TEST_F(DragFollowTest, DrawAtClampsToTheLastPlace) {
  vm::Node* a = piece();
  vm::Node* b = piece();
  // The canvas has fewer than six children here, so place 5 is past the end. The earlier sibling a
  // must land directly after b instead of failing.
  DragRules::drawAt(a, 5);
  EXPECT_EQ(a->siblingIndex(), b->siblingIndex() + 1);
}

}  // namespace
