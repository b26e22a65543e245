/*
 * Checks how rigid bodies move their nodes: free fall, leaving and rejoining the simulation,
 * gravity, set velocities, rotation, pushes by mass, and colliders on child nodes. Tests build
 * nodes with the fixture's helpers, advance time in physics steps, fifty to the second, and read
 * the result back from the nodes. Interface nodes count 100 layout units to the metre while world
 * nodes use metres directly, so the expected distances differ by that factor.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsTestSupport.h"

namespace vmtest {
namespace {

using vm::BodyType;
using vm::Vec2;

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, FallsTheSameLayoutDistanceOnAnyScreenWidth) {
  // Metres are layout units / 100, so a screen twice as wide (twice the pixels per unit)
  // sees the same fall in layout units and twice the fall in pixels.
  float layoutDrop[2], pixelDrop[2];
  int widths[2] = {750, 1500};
  for (int i = 0; i < 2; ++i) {
    // The fixture has already started an engine, and each width needs a fresh one. The height
    // follows the width, 1334 for 750 and 2668 for 1500, to keep the proportions.
    vm::Engine::instance().shutdown();
    startEngine(widths[i], widths[i] * 1334 / 750);
    vm::Node* n = uiNode("ball", {0, 300});
    box(n);
    body(n);
    float startPixels = n->worldPosition().y;
    steps(50);  // one second
    layoutDrop[i] = 300 - n->anchoredPosition().y;
    pixelDrop[i] = startPixels - n->worldPosition().y;
  }
  // Free fall for 1 s under 9.81 m/s² is about 4.9 m = 490 layout units.
  EXPECT_NEAR(layoutDrop[0], 490, 15);
  EXPECT_NEAR(layoutDrop[1], layoutDrop[0], 0.5f);
  EXPECT_NEAR(pixelDrop[1], 2 * pixelDrop[0], 1);
}

TEST_F(BodyTest, WorldNodesUseWorldUnitsAsMetres) {
  vm::Node* n = worldNode("rock", {1, 2});
  box(n);
  body(n);
  steps(50);
  EXPECT_NEAR(n->worldPosition().x, 1, 1e-4);
  // Half of 9.81 over one second is 4.905 m; the tolerance allows for integrating in separate
  // steps.
  EXPECT_NEAR(2 - n->worldPosition().y, 4.9f, 0.15f);
}

TEST_F(BodyTest, SimulatedSwitchStopsAndResumes) {
  vm::Node* n = uiNode("ball", {0, 0});
  box(n);
  vm::Rigidbody2D* rb = body(n);
  steps(10);
  float y = n->anchoredPosition().y;
  ASSERT_LT(y, -5);
  rb->simulated = false;
  steps(20);
  EXPECT_FLOAT_EQ(n->anchoredPosition().y, y) << "not simulated: no movement";
  // The node can be put back by hand while the body is out of the simulation.
  n->setAnchoredPosition({3, 411});
  // The body had gained speed while falling. Clearing it makes the resumed fall start from rest.
  rb->setVelocity({0, 0});
  steps(5);
  EXPECT_EQ(n->anchoredPosition(), (Vec2{3, 411}));
  rb->simulated = true;
  // Ten steps are 0.2 s, a fall of about 0.2 m or 20 layout units, comfortably beyond the 5 asked
  // for.
  steps(10);
  EXPECT_LT(n->anchoredPosition().y, 411 - 5) << "falls again";
}

TEST_F(BodyTest, GravityIsGlobalAndWakesRestingBodies) {
  EXPECT_EQ(vm::Physics2D::gravity(), (Vec2{0, -9.81f}));
  vm::Node* n = uiNode("block", {0, 0});
  box(n);
  vm::Rigidbody2D* rb = body(n);
  // The floor is 100 high and centred at -100, so its top is at -50, exactly where the block's
  // underside starts. It has a collider but no rigid body, and stays where it is.
  vm::Node* floor = uiNode("floor", {0, -100}, {2000, 100});
  box(floor);
  frames(240);
  ASSERT_FALSE(rb->isAwake()) << "resting bodies fall asleep";
  float x = n->anchoredPosition().x;

  vm::Physics2D::setGravity({10, 0});
  EXPECT_EQ(vm::Physics2D::gravity(), (Vec2{10, 0}));
  // Half a second at 10 m/s² would cover 125 layout units without resistance, so the 50 asked for
  // leaves room for contact with the floor.
  steps(25);
  EXPECT_GT(n->anchoredPosition().x, x + 50) << "pulled sideways from its rest";

  vm::Physics2D::setGravity({0, 0});
  // Without gravity the block would keep gliding at the speed it has gained, so that is removed
  // before checking that it stays put.
  rb->setVelocity({0, 0});
  Vec2 p = n->anchoredPosition();
  steps(10);
  EXPECT_NEAR(n->anchoredPosition().x, p.x, 0.01f);
  EXPECT_NEAR(n->anchoredPosition().y, p.y, 0.01f);
}

TEST_F(BodyTest, VelocityMovesBodiesInMetresPerSecond) {
  struct Case {
    BodyType type;
    float gravityScale;
  };
  // A kinematic body ignores gravity even at scale 1, while a dynamic one needs scale 0 to hold a
  // straight course.
  for (Case c : {Case{BodyType::Kinematic, 1}, Case{BodyType::Dynamic, 0}}) {
    vm::Node* n = uiNode("mover", {0, 0});
    box(n);
    vm::Rigidbody2D* rb = body(n, c.type);
    rb->gravityScale = c.gravityScale;
    rb->setVelocity({2, -1});
    EXPECT_EQ(rb->velocity(), (Vec2{2, -1}));
    steps(25);  // half a second
    EXPECT_NEAR(n->anchoredPosition().x, 100, 0.5f) << "2 m/s for 0.5 s is 100 layout units";
    EXPECT_NEAR(n->anchoredPosition().y, -50, 0.5f);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4);
    vm::Node::destroy(n);
    // Lets the destruction take effect before the next case places its own body at the same spot.
    frames(1);
  }
}

TEST_F(BodyTest, VelocitySetBeforeTheBodyExistsIsKept) {
  auto n = vm::Node::create("late", true);
  auto* rb = n->addComponent<vm::Rigidbody2D>();
  rb->gravityScale = 0;
  // The node has no parent yet. The velocity has to survive until it joins the canvas, where 1 m/s
  // for one second gives 100 layout units.
  rb->setVelocity({1, 0});
  n->setParent(vm::Engine::instance().canvas());
  steps(50);
  EXPECT_NEAR(n->anchoredPosition().x, 100, 0.5f);
}

TEST_F(BodyTest, StaticAndFrozenBodies) {
  vm::Node* still = uiNode("still", {0, 0});
  box(still);
  body(still, BodyType::Static);
  vm::Node* spinner = uiNode("spinner", {300, 0});
  box(spinner);
  vm::Rigidbody2D* rb = body(spinner);
  rb->gravityScale = 0;
  rb->freezeRotation = true;
  rb->setAngularVelocity(90);
  vm::Node* turner = uiNode("turner", {-300, 0});
  box(turner);
  vm::Rigidbody2D* rt = body(turner);
  rt->gravityScale = 0;
  // Drag would slow the turn and the result would fall short of 90 degrees. The spinner gets the
  // same angular velocity, so only freezeRotation explains why it does not turn.
  rt->angularDrag = 0;
  rt->setAngularVelocity(90);
  steps(50);
  EXPECT_EQ(still->anchoredPosition(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(spinner->localRotation(), 0);
  EXPECT_NEAR(turner->localRotation(), 90, 1) << "90 degrees per second for a second";
}

TEST_F(BodyTest, MassSetsInertiaAgainstPushes) {
  // Equal blocks, one ten times heavier: the same impulse moves it a tenth as fast.
  vm::Node* heavy = uiNode("heavy", {0, 0});
  box(heavy);
  vm::Rigidbody2D* rh = body(heavy);
  rh->mass = 10;
  rh->gravityScale = 0;
  vm::Node* pusher = uiNode("pusher", {-200, 0});
  box(pusher);
  vm::Rigidbody2D* rp = body(pusher);
  rp->mass = 1;
  rp->gravityScale = 0;
  // The blocks are 100 wide with centres 200 apart, leaving a gap of 1 m that closes in a quarter
  // second. The rest of the 50 steps follows the impact.
  rp->setVelocity({4, 0});
  steps(50);
  // Momentum 4 kg·m/s shared: the heavy block ends up no faster than 4 * 2 / 11 m/s.
  EXPECT_GT(rh->velocity().x, 0.2f);
  // If the blocks moved on together, the speed would be 4 / 11 = 0.36 m/s; a perfect bounce gives
  // 0.73. The limits hold both, so the test does not depend on bounciness.
  EXPECT_LT(rh->velocity().x, 0.8f);
}

TEST_F(BodyTest, ColliderOnAChildIsCarriedByItsMovingParent) {
  vm::Node* parent = uiNode("parent", {0, 0});
  box(parent);
  body(parent);
  vm::Node* child = uiNode("child", {200, 0}, {20, 20}, parent);
  vm::BoxCollider2D* collider = box(child);
  // Kept in physics coordinates, so the place the child has left can be probed after the fall.
  Vec2 start = vm::Physics2D::toPhysics(child, child->worldPosition());
  EXPECT_EQ(vm::Physics2D::overlapPoint(start), collider);
  steps(30);
  ASSERT_LT(parent->anchoredPosition().y, -100);
  EXPECT_EQ(vm::Physics2D::overlapPoint(vm::Physics2D::toPhysics(child, child->worldPosition())),
            collider);
  // The parent has dropped over 1 m and the child collider is only 0.2 m high, so the old spot
  // must be empty.
  EXPECT_EQ(vm::Physics2D::overlapPoint(start), nullptr);
}

}  // namespace
}  // namespace vmtest
