/*
 * Checks which overlap and contact events the physics world sends to components, by comparing a
 * shared text log with the entries expected. Tests place nodes on the canvas, give them colliders
 * and bodies, attach recorders and then advance the simulation by steps or frames. An entry reads
 * "self event other", so a node without a recorder never appears as the first word. The log is
 * cleared between phases, which lets the later checks see only what the last change caused.
 */
#include <algorithm>

#include "PhysicsTestSupport.h"
#include "velmora/Template.h"

namespace vmtest {
namespace {

using vm::BodyType;

// Matches whole entries, so "a enter b" does not count "b enter a".
int countOf(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

class TriggerTest : public PhysicsFixture {};

TEST_F(TriggerTest, EnterStayExitReachBothNodesOncePerStepInOrder) {
  vm::Node* mover = uiNode("mover", {0, 0});
  box(mover, true);
  body(mover, BodyType::Kinematic);
  record(mover);
  vm::Node* wall = uiNode("wall", {300, 0});
  box(wall);
  record(wall);

  // The centres are 300 apart here, too far for the boxes to overlap.
  steps(3);
  EXPECT_TRUE(log.empty()) << "apart: nothing to report";

  // Moved by hand onto the static collider: the kinematic body follows its node.
  mover->setAnchoredPosition({250, 0});
  // The first of the four steps reports enter and the other three report stay, so 2 + 3 * 2 = 8
  // entries are expected.
  steps(4);
  std::vector<std::string> expected = {"mover enter wall", "wall enter mover"};
  for (int i = 0; i < 3; ++i) {
    expected.push_back("mover stay wall");
    expected.push_back("wall stay mover");
  }
  // Comparing whole vectors also fixes the order: in each step the mover hears before the wall.
  EXPECT_EQ(log, expected);

  log.clear();
  mover->setAnchoredPosition({0, 0});
  // Three steps, yet one exit per node: the parting step logs no stay and the later ones log
  // nothing.
  steps(3);
  EXPECT_EQ(log, (std::vector<std::string>{"mover exit wall", "wall exit mover"}));
}

TEST_F(TriggerTest, WhichBodiesMeet) {
  // As in most engines, a trigger needs a body that can move on at least one side.
  struct Case {
    const char* what;
    bool moverHasBody;
    // Ignored when moverHasBody is false.
    BodyType type;
    // The target's body is kinematic whatever `type` says.
    bool targetHasBody;
    bool meet;
  };
  const Case cases[] = {
      {"static collider on static collider", false, BodyType::Dynamic, false, false},
      {"kinematic on static", true, BodyType::Kinematic, false, true},
      {"dynamic on static", true, BodyType::Dynamic, false, true},
      {"static-typed body on static", true, BodyType::Static, false, false},
      {"kinematic on kinematic", true, BodyType::Kinematic, true, true},
  };
  for (const Case& c : cases) {
    log.clear();
    vm::Node* a = uiNode("a", {0, 0});
    box(a, true);
    // Without gravity a dynamic body stays in place, so all cases test the same overlap.
    if (c.moverHasBody) body(a, c.type)->gravityScale = 0;
    record(a);
    vm::Node* b = uiNode("b", {50, 0});
    box(b);
    if (c.targetHasBody) body(b, BodyType::Kinematic);
    steps(2);
    EXPECT_EQ(countOf(log, "a enter b"), c.meet ? 1 : 0) << c.what;
    // The next case reuses these names and positions, so a leftover pair would overlap it and add
    // entries that look like its own.
    vm::Node::destroy(a);
    vm::Node::destroy(b);
    frames(1);
  }
}

TEST_F(TriggerTest, FallingBodyEntersTriggerBelow) {
  // The centres start 400 units apart, which gives the ball time to be seen in the air at frame 20
  // and inside the cup by frame 80.
  vm::Node* ball = uiNode("ball", {0, 200}, {60, 60});
  ball->addComponent<vm::CircleCollider2D>();
  body(ball);
  vm::Node* cup = uiNode("cup", {0, -200}, {300, 60});
  box(cup, true);
  record(cup);
  frames(20);
  EXPECT_EQ(countOf(log, "cup enter ball"), 0) << "still in the air";
  frames(60);
  EXPECT_EQ(countOf(log, "cup enter ball"), 1);
}

TEST_F(TriggerTest, SolidContactsReportHitTouchAndPart) {
  vm::Node* block = uiNode("block", {0, 0});
  box(block);
  body(block);
  record(block);
  // The floor has no body and neither box is a trigger, so this pair reports hit, touch and part
  // instead of enter, stay and exit.
  vm::Node* floor = uiNode("floor", {0, -300}, {600, 40});
  box(floor);
  record(floor);
  frames(90);
  // Exactly one hit in 90 frames means the landing is not reported again while the block rests.
  ASSERT_EQ(countOf(log, "block hit floor"), 1);
  EXPECT_EQ(countOf(log, "floor hit block"), 1);
  EXPECT_GT(countOf(log, "block touch floor"), 3) << "resting on the floor keeps touching";
  EXPECT_EQ(countOf(log, "block enter floor"), 0) << "solid contacts are not trigger events";

  log.clear();
  block->setAnchoredPosition({0, 400});  // lifted away by hand
  steps(2);
  EXPECT_EQ(countOf(log, "block part floor"), 1);
  EXPECT_EQ(countOf(log, "floor part block"), 1);
}

TEST_F(TriggerTest, LeavingTheWorldEndsContactsWithoutExit) {
  // Deactivation, disabling and destruction end the pair silently; coming back enters anew.
  enum class Leave { Deactivate, DisableCollider, Destroy };
  for (Leave how : {Leave::Deactivate, Leave::DisableCollider, Leave::Destroy}) {
    log.clear();
    vm::Node* a = uiNode("a", {0, 0});
    vm::BoxCollider2D* collider = box(a, true);
    body(a, BodyType::Kinematic);
    vm::Node* b = uiNode("b", {40, 0});
    box(b);
    // Only b records, because it stays in the world and is the node that would hear an exit.
    record(b);
    steps(2);
    ASSERT_EQ(log, (std::vector<std::string>{"b enter a", "b stay a"}));

    log.clear();
    if (how == Leave::Deactivate) a->setActive(false);
    if (how == Leave::DisableCollider) collider->setEnabled(false);
    if (how == Leave::Destroy) vm::Node::destroy(a);
    steps(3);
    EXPECT_TRUE(log.empty()) << "no exit for a collider that left the world (case "
                             << static_cast<int>(how) << ")";

    if (how == Leave::Deactivate) a->setActive(true);
    if (how == Leave::DisableCollider) collider->setEnabled(true);
    // A destroyed node cannot come back, and it must not be destroyed a second time.
    if (how != Leave::Destroy) {
      steps(1);
      EXPECT_EQ(log, (std::vector<std::string>{"b enter a"})) << "back in the world";
      vm::Node::destroy(a);
    }
    vm::Node::destroy(b);
    frames(1);
  }
}

TEST_F(TriggerTest, ColliderToggledOffAndOnBetweenStepsEntersAgain) {
  vm::Node* a = uiNode("a", {0, 0});
  vm::BoxCollider2D* collider = box(a, true);
  body(a, BodyType::Kinematic);
  vm::Node* b = uiNode("b", {40, 0});
  box(b);
  record(b);
  steps(2);
  log.clear();
  // No step runs between the two calls, so the pair has to be forgotten at the moment of
  // disabling; otherwise the next step would log "b stay a".
  collider->setEnabled(false);
  collider->setEnabled(true);
  steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b enter a"})) << "a new contact, not a continued one";
}

TEST_F(TriggerTest, SimulatedOffEndsOverlapWithExit) {
  vm::Node* a = uiNode("a", {0, 0});
  box(a, true);
  vm::Rigidbody2D* rb = body(a, BodyType::Kinematic);
  vm::Node* b = uiNode("b", {40, 0});
  box(b);
  record(b);
  steps(1);
  log.clear();
  // Unlike a disabled collider, a body that is no longer simulated does send the exit, and sends
  // it once over two steps.
  rb->simulated = false;
  steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"b exit a"}));
}

TEST_F(TriggerTest, HandlersThatChangeTheSceneDuringNotificationsAreSafe) {
  // The first handler destroys both nodes and adds a new overlapping body; the second node
  // must not be told about a partner that is already gone, and nothing may crash.
  vm::Node* a = uiNode("a", {0, 0});
  box(a, true);
  body(a, BodyType::Kinematic);
  PhysicsRecorder* ra = record(a);
  vm::Node* b = uiNode("b", {40, 0});
  box(b);
  record(b);
  vm::Node* added = nullptr;
  ra->react = [&](const std::string& event, vm::Collider2D* other) {
    // `added` also serves as a run-once guard, since a overlaps both b and c and the handler could
    // be called again.
    if (event != "enter" || added) return;
    vm::Node::destroy(other->node());
    vm::Node::destroy(a);
    added = uiNode("added", {0, 0});
    box(added, true);
    body(added, BodyType::Dynamic)->gravityScale = 0;
    record(added);
    // The partner's node is used after its destruction, so it has to stay reachable until the
    // handler returns.
    other->node()->addComponent<vm::CircleCollider2D>();
  };
  // Overlaps a at first and later the added body, which stands where a stood.
  vm::Node* c = uiNode("c", {-40, 0});
  box(c);
  record(c);

  steps(4);
  // This needs the pair with b to be notified before the pair with c; otherwise the handler would
  // have destroyed c and a first.
  EXPECT_EQ(countOf(log, "a enter b"), 1);
  EXPECT_EQ(countOf(log, "b enter a"), 0) << "b was destroyed by a's handler";
  EXPECT_EQ(countOf(log, "a exit b") + countOf(log, "b exit a") + countOf(log, "c exit a"), 0);
  EXPECT_EQ(countOf(log, "added enter c"), 1) << "the body added in a handler joins the world";
  EXPECT_GE(countOf(log, "added stay c"), 1);
}

TEST_F(TriggerTest, TemplatesSetBodyAndColliderFields) {
  // The body type is given as the number 1 and must arrive as Kinematic. The box is smaller than
  // the rect and shifted 100 to the right.
  auto copy = vm::Templates::instantiateText(R"({
    "name": "piece", "rect": {"size": [80, 80], "pos": [0, 0]},
    "components": [
      {"type": "Rigidbody2D", "bodyType": 1, "simulated": true, "gravityScale": 0},
      {"type": "BoxCollider2D", "isTrigger": true, "size": [40, 40], "offset": [100, 0]}
    ]})",
                                             "piece");
  ASSERT_TRUE(copy);
  copy->setParent(vm::Engine::instance().canvas());
  auto* rb = copy->getComponent<vm::Rigidbody2D>();
  auto* collider = copy->getComponent<vm::BoxCollider2D>();
  ASSERT_TRUE(rb && collider);
  EXPECT_EQ(rb->bodyType, BodyType::Kinematic);
  EXPECT_TRUE(collider->isTrigger);
  EXPECT_EQ(collider->attachedRigidbody(), rb);

  // A 40 wide box centred on x 100 covers 80 to 120 and so meets this target, while the piece's
  // own 80 wide rect at 0 would not reach it.
  vm::Node* target = uiNode("target", {100, 0}, {10, 10});
  box(target);
  record(target);
  steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"target enter piece"}))
      << "the offset box reaches x 100";
}

}  // namespace
}  // namespace vmtest
