/*
 * Moves a simulated pointer over nodes with colliders and checks which of them are told about it,
 * and in what order. A press or release sets Input and then runs one frame, in which the recorders
 * on the nodes append "<node> <event>" to the fixture's log. Tests mostly compare the whole log,
 * so an extra or misplaced event fails as well as an absent one. The last test skips the pointer
 * and puts point and ray queries to Physics2D, in units of 100 layout units each.
 */
#include "PhysicsTestSupport.h"
#include "velmora/Button.h"
#include "velmora/Camera.h"
#include "velmora/Image.h"
#include "velmora/Input.h"

namespace vmtest {
namespace {

using vm::Vec2;

class ColliderPointerTest : public PhysicsFixture {
 protected:
  // Position and button are both set before the frame, so the engine sees the press at its new
  // place. The button then stays down until release() is called.
  void press(Vec2 screen) {
    vm::Input::setPointer(screen);
    vm::Input::setButton(true);
    frames(1);
  }
  void release(Vec2 screen) {
    vm::Input::setPointer(screen);
    vm::Input::setButton(false);
    frames(1);
  }
};

TEST_F(ColliderPointerTest, PressGoesToTopmostThenDragEveryFrameThenUpWherever) {
  vm::Node* under = uiNode("under", {0, 0}, {200, 200});
  box(under);
  record(under);
  vm::Node* over = uiNode("over", {50, 0}, {200, 200});  // later sibling: drawn on top
  box(over, true);                                       // triggers take the pointer too
  record(over);

  // This is the canvas centre: "under" reaches from -100 to 100 across, "over" from -50 to 150.
  Vec2 overlap = over->worldPosition() - Vec2{50, 0};  // inside both
  press(overlap);
  EXPECT_EQ(log, (std::vector<std::string>{"over down"}));

  log.clear();
  frames(4);  // held still
  // A drag comes once a frame even when the pointer rests. The frame of the press itself gave only
  // "over down".
  EXPECT_EQ(log, (std::vector<std::string>(4, "over drag")));

  log.clear();
  release({1, 1});  // far from both
  // The up goes to the collider that took the press, wherever the pointer is; the click needs the
  // pointer to be over it.
  EXPECT_EQ(log, (std::vector<std::string>{"over up"})) << "no click away from the collider";
  frames(3);
  EXPECT_EQ(log.size(), 1u) << "nothing after the release";
}

TEST_F(ColliderPointerTest, APressAButtonTookNeverReachesTheBodyBehindIt) {
  vm::Node* body = uiNode("body", {0, 0}, {300, 300});
  box(body);
  record(body);
  vm::Node* gear = uiNode("gear", {0, 0}, {80, 80});  // a button of a bar drawn over the body
  gear->addComponent<vm::Image>();
  gear->addComponent<vm::Button>();
  press(gear->worldPosition());
  frames(2);
  release(gear->worldPosition());
  // The message is built only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();

  // Beside the button the body answers as before.
  Vec2 beside = body->worldPosition() + Vec2{120, 0};
  // At 120 the pointer is outside the button, which ends at 40, and inside the body, which ends at
  // 150.
  press(beside);
  release(beside);
  EXPECT_EQ(log, (std::vector<std::string>{"body down", "body up", "body click"}));
}

TEST_F(ColliderPointerTest, ReleaseOverThePressedColliderIsAClick) {
  vm::Node* n = uiNode("button", {0, 0});
  box(n);
  record(n);
  press(n->worldPosition());
  release(n->worldPosition());
  EXPECT_EQ(log, (std::vector<std::string>{"button down", "button up", "button click"}));
}

TEST_F(ColliderPointerTest, ChildIsAboveParentAndMissesGoNowhere) {
  vm::Node* parent = uiNode("parent", {0, 0}, {300, 300});
  box(parent);
  record(parent);
  vm::Node* child = uiNode("child", {0, 0}, {50, 50}, parent);
  box(child);
  record(child);
  press(child->worldPosition());
  release(child->worldPosition());
  press({5, 5});  // nothing there
  frames(2);
  release({5, 5});
  // The parent lies under the same point and hears nothing: a press is not passed on from child to
  // parent.
  EXPECT_EQ(log, (std::vector<std::string>{"child down", "child up", "child click"}));
}

TEST_F(ColliderPointerTest, DraggedNodeFollowingThePointerKeepsItsPress) {
  // The usual drag: the handler puts the node under the pointer each frame.
  vm::Node* piece = uiNode("piece", {0, 0});
  box(piece);
  PhysicsRecorder* r = record(piece);
  // The recorder logs first and then calls this, so the node moves during the event itself.
  r->react = [&](const std::string& event, vm::Collider2D*) {
    if (event == "drag") piece->setWorldPosition(vm::Input::mousePosition());
  };
  press(piece->worldPosition());
  for (int i = 1; i <= 10; ++i) {
    // Each round puts the pointer 20 ahead of the node, still within its half width of 50, and the
    // handler catches up: 10 × 20 makes the 200 checked below.
    vm::Input::setPointer(piece->worldPosition() + Vec2{20, 0});
    frames(1);
  }
  release(vm::Input::mousePosition());
  EXPECT_EQ(log.front(), "piece down");
  EXPECT_EQ(log.back(), "piece click") << "released over the moved piece";
  EXPECT_NEAR(piece->anchoredPosition().x, 200, 1);
}

TEST_F(ColliderPointerTest, WorldCollidersAreHitThroughTheCameraAndInterfaceOnesOnTheCanvas) {
  // The camera looks away from the origin, so the two mappings of one screen point differ:
  // each decoy sits where the other kind's mapping lands, drawn above the rock, and must
  // not be hit.
  vm::Camera::setPosition({3, 0});
  // With the camera at (3, 0), the world point (1, 2) appears 2 left of and 2 above the centre of
  // view. Read as a canvas position that is (-2, 2), where worldDecoy stands.
  Vec2 screen = vm::Camera::worldToScreen({1, 2});
  vm::Node* rock = worldNode("rock", {1, 2});
  rock->setParent(vm::Engine::instance().root(), 0);  // drawn before the canvas
  box(rock);
  record(rock);
  vm::Node* worldDecoy = worldNode("worldDecoy", {-2, 2});
  box(worldDecoy);
  record(worldDecoy);
  vm::Node* uiDecoy = uiNode("uiDecoy", {100, 200});
  box(uiDecoy);
  record(uiDecoy);
  // Both assertions guard the setup: if a decoy were not exactly where the wrong mapping lands,
  // its silence would prove nothing.
  ASSERT_EQ(vm::Physics2D::toPhysics(worldDecoy, worldDecoy->worldPosition()),
            vm::Physics2D::toPhysics(vm::Engine::instance().canvas(), screen));
  ASSERT_EQ(vm::Physics2D::toPhysics(uiDecoy, uiDecoy->worldPosition()), (Vec2{1, 2}));

  press(screen);
  release(screen);
  EXPECT_EQ(log, (std::vector<std::string>{"rock down", "rock up", "rock click"}));

  log.clear();
  Vec2 onDecoy = uiDecoy->worldPosition();
  // The opposite case: an interface collider is found by its place on the canvas, with the camera
  // still moved away.
  press(onDecoy);
  release(onDecoy);
  EXPECT_EQ(log, (std::vector<std::string>{"uiDecoy down", "uiDecoy up", "uiDecoy click"}));
}

TEST_F(ColliderPointerTest, DisabledHandlersAndDestroyedCollidersGetNothing) {
  vm::Node* n = uiNode("n", {0, 0});
  box(n);
  PhysicsRecorder* r = record(n);
  r->setEnabled(false);
  press(n->worldPosition());
  EXPECT_TRUE(log.empty());
  r->setEnabled(true);
  // Destroyed while the button is still down, so the frames and the release that follow must cope
  // with a pressed collider that is gone.
  vm::Node::destroy(n);
  frames(2);
  release({0, 0});
  EXPECT_TRUE(log.empty());
}

TEST_F(ColliderPointerTest, QueriesFindCollidersByPointAndRay) {
  vm::Node* a = uiNode("a", {0, 0});
  vm::BoxCollider2D* ca = box(a);
  vm::Node* t = uiNode("t", {300, 0});
  vm::BoxCollider2D* ct = box(t, true);

  EXPECT_EQ(vm::Physics2D::overlapPoint({0.2f, 0.2f}), ca);
  // The box of "a" ends at 0.5 and that of "t" starts at 2.5, so 1.5 is in the gap.
  EXPECT_EQ(vm::Physics2D::overlapPoint({1.5f, 0}), nullptr);
  EXPECT_TRUE(ca->overlapPoint({-0.4f, 0.4f}));
  EXPECT_FALSE(ca->overlapPoint({-0.6f, 0}));

  vm::RaycastHit2D hit = vm::Physics2D::raycast({5, 0}, {-1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, ct) << "the trigger is closer along the ray";
  // "t" is centred at 3 and one unit wide, so a ray from 5 going left meets its edge at 3.5 after
  // 1.5 units. The normal points back towards the start.
  EXPECT_NEAR(hit.point.x, 3.5f, 0.02f);
  EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
  EXPECT_NEAR(hit.normal.x, 1, 1e-3);

  vm::Physics2D::setQueriesHitTriggers(false);
  EXPECT_EQ(vm::Physics2D::raycast({5, 0}, {-1, 0}).collider, ca);
  EXPECT_EQ(vm::Physics2D::overlapPoint({3, 0}), nullptr);
  // A length of 3 ends at x = 2, while the edge of "a" at 0.5 is 4.5 away.
  EXPECT_FALSE(vm::Physics2D::raycast({5, 0}, {-1, 0}, 3));
}

}  // namespace
}  // namespace vmtest
