// The physics and contact levels at the edges of their rules, played through the finger and
// the motion sensor with real physics steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "levels/input/BodyTrigger.h"
#include "levels/physics/GK1055.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Collider2D.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Physics2D.h"
#include "velmora/Rigidbody2D.h"

namespace leveltest {
namespace {

class PhysicsLevelTest : public LevelFixture {
 protected:
  // Loads the level held upright.
  void play(int id) {
    actor.accel({0, -1, 0});
    load(id);
    actor.frames(2);
  }
  bool shown(const std::string& target) { return node(target)->activeInHierarchy(); }
  // The whole picture lies inside the level area: nothing of it under the screen's bars.
  bool inLevelArea(const std::string& target) {
    vm::Rect area = stage_->area()->worldBounds(), r = node(target)->worldBounds();
    return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
           r.y + r.h <= area.y + area.h;
  }
  vm::Vec2 at(const std::string& target) { return node(target)->anchoredPosition(); }
  std::string sprite(const std::string& target) {
    auto* image = node(target)->getComponent<vm::Image>();
    return image ? image->sprite.path() : "";
  }
  // Level 1061's balls beyond the screen's edges (x beyond ±400, y beyond ±667).
  int ballsGone() {
    int gone = 0;
    for (int i = 0; i < 8; ++i) {
      vm::Vec2 p = at("field:GK1061.qiuAry[" + std::to_string(i) + "]");
      if (p.x < -400 || p.x > 400 || p.y > 667 || p.y < -667) ++gone;
    }
    return gone;
  }
  // Raises the trigger event of the node's BodyTrigger, the way the physics step does.
  void touchTrigger(const std::string& target, const std::string& phase) {
    auto* trigger = node(target)->getComponent<BodyTrigger>();
    ASSERT_NE(trigger, nullptr) << target;
    trigger->onTrigger.invoke({vm::Value(static_cast<vm::Component*>(nullptr)),
                               vm::Value(trigger->node()), vm::Value(phase)});
  }
};

TEST_F(PhysicsLevelTest, Level1065TheVaseStaysUntilAShakeThenFallsOntoTheThief) {
  play(1065);
  const std::string vase = "field:GK1065.img_ping";
  vm::Vec2 onShelf = at(vase);
  // From -1 to -0.25 and back is a change of 0.75 each way, which must not count as a shake.
  actor.accel({0, -0.25f, 0});  // a rise under the threshold
  actor.frames(1);
  actor.accel({0, -1, 0});
  actor.wait(1.5f);
  // Compared exactly: before the shake the vase must not creep at all, even over a second and a
  // half.
  EXPECT_EQ(at(vase), onShelf);
  EXPECT_EQ(successes(), 0);
  EXPECT_FALSE(shown("field:GK1065.img_deng"));

  actor.shake();
  actor.wait(0.3f);
  EXPECT_LT(at(vase).y, onShelf.y);
  EXPECT_EQ(at(vase).x, onShelf.x) << "it falls straight down";
  // The hit is waited for rather than timed; the checks after it describe the scene that the
  // success leaves behind.
  ASSERT_TRUE(actor.waitUntil([&] { return successes() > 0; }, 2));
  EXPECT_EQ(sprite("field:GK1065.img_role"), "img/res/gk/1065/yun");
  EXPECT_TRUE(shown("field:GK1065.img_deng"));
  EXPECT_TRUE(shown("field:GK1065.img_cuo"));
  EXPECT_FALSE(shown(vase));
}

TEST_F(PhysicsLevelTest, Level1065OnlyAnEntryIntoTheThiefsTriggerCounts) {
  struct Case {
    const char* phase;
    int successes;
  };
  // Every phase gets a freshly loaded level, so "enter" is judged without traces of the two that
  // must do nothing.
  for (const Case& c : {Case{"stay", 0}, Case{"exit", 0}, Case{"enter", 1}}) {
    SCOPED_TRACE(c.phase);
    play(1065);
    touchTrigger("field:GK1065.img_role", c.phase);
    EXPECT_EQ(successes(), c.successes);
    EXPECT_EQ(shown("field:GK1065.img_deng"), c.successes > 0);
  }
}

// Level 1021: what is dragged, whether it touches the robot on the way, and where it is let go.
struct ReleaseCase {
  const char* name;
  const char* piece;
  bool passesTheRobot;  // dragged over the robot on the way
  bool endsOnTheRobot;
  int successes;
};

TEST_F(PhysicsLevelTest, Level1021ShortsTheRobotOnlyWhenTheWaterIsLetGoOnIt) {
  const std::vector<ReleaseCase> cases = {
      {"bucket let go on the robot", "field:GK1021.btn_st", false, true, 1},
      {"bucket over the robot and away again", "field:GK1021.btn_st", true, false, 0},
      {"bucket let go beside the child", "field:GK1021.btn_st", false, false, 0},
      {"cat let go on the robot", "field:GK1021.btn_mao", false, true, 0},
      {"bin let go on the robot", "field:GK1021.btn_ljt", false, true, 0},
  };
  const std::string robot = "field:GK1021.img_enemy";
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    play(1021);
    vm::Vec2 start = actor.point(c.piece);
    vm::Vec2 onRobot = actor.point(robot);
    // A drag that does not end on the robot ends at the child's picture, img_hai.
    vm::Vec2 end = c.endsOnTheRobot ? onRobot : actor.point("field:GK1021.img_hai");
    actor.press(start);
    for (int i = 1; i <= 20; ++i) actor.move(start + (onRobot - start) * (i / 20.0f));
    if (!c.passesTheRobot && !c.endsOnTheRobot) actor.move(start);
    // The way left is measured again on each step, so i / 20 is a share of the remainder, not of
    // the whole path. At i = 20 the share is 1, which puts the finger exactly on the end point
    // wherever the piece was before.
    for (int i = 1; i <= 20; ++i)
      actor.move(actor.point(c.piece) + (end - actor.point(c.piece)) * (i / 20.0f));
    actor.release();
    // The two waits straddle the robot's one-second delay: at 0.5 s the sparks show but nothing is
    // solved, at 1.1 s the success has come and the sparks are gone.
    actor.wait(0.5f);
    EXPECT_EQ(shown("field:GK1021.img_dian"), c.successes > 0) << "the sparks blink at once";
    EXPECT_EQ(successes(), 0) << "the robot holds out for a second";
    actor.wait(0.6f);
    EXPECT_EQ(successes(), c.successes);
    EXPECT_FALSE(shown("field:GK1021.img_dian"));
    EXPECT_EQ(sprite(robot), c.successes ? "img/res/gk/1021/dd" : "img/res/gk/1021/enemy");
    EXPECT_EQ(sprite("field:GK1021.img_hai"),
              c.successes ? "img/res/gk/1021/xx" : "img/res/gk/1021/hai");
  }
}

// The first drag leaves the bucket on the robot and the second shifts it by only 6 units each way,
// so it is let go there twice. The final wait of 1.2 s outlasts the delay of the later release,
// and both successes are counted.
TEST_F(PhysicsLevelTest, Level1021EveryReleaseOnTheRobotPostsAgain) {
  play(1021);
  actor.drag("field:GK1021.btn_st", "field:GK1021.img_enemy", 0.4f);
  vm::Vec2 bucket = actor.point("field:GK1021.btn_st");
  actor.drag(bucket, bucket + vm::Vec2{6, 6}, 0.2f);
  actor.wait(1.2f);
  EXPECT_EQ(successes(), 2);
}

// Level 1055: who loses, for every ordered pair of pieces (other piece, the trigger's own).
TEST(Level1055Rules, EachPieceBeatsTheNextRoundTheCircleWhicheverCarriesTheTrigger) {
  struct Pair {
    const char* other;
    const char* own;
    int loser;  // -1 none, 0 the other, 1 the own piece
  };
  // The circle runs bangzi over hu, hu over ji, ji over chongzi, chongzi over bangzi. Each of
  // these pairs stands here in both orders with the loser's index turned round: {bangzi, hu} gives
  // 1 and {hu, bangzi} gives 0, and hu loses both times. Opposite pieces, equal pieces and the
  // unknown name "bg" give -1.
  const Pair pairs[] = {
      {"bangzi", "hu", 1},      {"hu", "bangzi", 0},      {"hu", "ji", 1},
      {"ji", "hu", 0},          {"ji", "chongzi", 1},     {"chongzi", "ji", 0},
      {"chongzi", "bangzi", 1}, {"bangzi", "chongzi", 0}, {"bangzi", "ji", -1},
      {"ji", "bangzi", -1},     {"hu", "chongzi", -1},    {"chongzi", "hu", -1},
      {"hu", "hu", -1},         {"bg", "hu", -1},
  };
  for (const Pair& p : pairs)
    EXPECT_EQ(GK1055::loser(p.other, p.own), p.loser) << p.other << " on " << p.own;
}

// Level 1055 played: pieces dropped on one another in turn, what is left, and the pass.
struct CycleCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> drops;  // piece dropped on piece
  std::vector<const char*> left;
  bool solved;
};

TEST_F(PhysicsLevelTest, Level1055KnocksOutPiecesInTheOrderTheyAreDropped) {
  // Order matters because a knocked-out piece can no longer beat anything. In the third case ji
  // goes first and bangzi second, which leaves hu and chongzi; they are opposite in the circle, so
  // neither can remove the other and the level stays unsolved. Both solved cases end with hu
  // alone.
  const std::vector<CycleCase> cases = {
      {"bug, chicken, tiger in turn",
       {{"chongzi", "bangzi"}, {"ji", "chongzi"}, {"hu", "ji"}},
       {"hu"},
       true},
      {"the loser carried onto the winner",
       {{"bangzi", "chongzi"}, {"chongzi", "ji"}, {"ji", "hu"}},
       {"hu"},
       true},
      {"tiger first: nothing is left to beat the bug",
       {{"hu", "ji"}, {"chongzi", "bangzi"}},
       {"hu", "chongzi"},
       false},
      {"stick on chicken does nothing",
       {{"bangzi", "ji"}},
       {"bangzi", "hu", "ji", "chongzi"},
       false},
      {"stick beats the tiger", {{"bangzi", "hu"}}, {"bangzi", "ji", "chongzi"}, false},
  };
  const char* names[] = {"bangzi", "hu", "ji", "chongzi"};
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    play(1055);
    for (auto [piece, onto] : c.drops) {
      actor.drag(std::string("@") + piece, std::string("@") + onto, 0.4f);
      // Leaves time for the contact to be reported and the loser hidden before the next piece is
      // dropped.
      actor.frames(3);
    }
    // All four names are checked, so a piece that vanished wrongly fails just as one that wrongly
    // stayed.
    for (const char* name : names) {
      bool expected = std::find_if(c.left.begin(), c.left.end(), [&](const char* n) {
                        // One side is made a std::string so that the text is compared; two char
                        // pointers would compare by address.
                        return std::string(n) == name;
                      }) != c.left.end();
      EXPECT_EQ(shown("path:" + node("@GK1055")->path() + "/Pieces/" + name), expected) << name;
    }
    EXPECT_EQ(successes(), c.solved ? 1 : 0);
    EXPECT_EQ(shown("field:GK1055.img_cuo"), c.solved);
  }
}

TEST_F(PhysicsLevelTest, Level1055HeldPiecesPassUnharmedAndResetBringsAllBack) {
  play(1055);
  // Taken right after the load, before any drag, as the places that the reset has to restore
  // exactly.
  std::vector<vm::Vec2> starts;
  for (int i = 0; i < 4; ++i)
    starts.push_back(at("field:GK1055.animAry[" + std::to_string(i) + "]"));
  // Carried over the tiger and held there: nothing happens until the finger lifts.
  vm::Vec2 stick = actor.point("@bangzi"), tiger = actor.point("@hu");
  actor.press(stick);
  for (int i = 1; i <= 20; ++i) actor.move(stick + (tiger - stick) * (i / 20.0f));
  actor.wait(0.5f);
  EXPECT_TRUE(shown("field:GK1055.animAry[1]"));
  actor.release();
  actor.frames(3);
  EXPECT_FALSE(shown("field:GK1055.animAry[1]")) << "dropped, the stick beats the tiger";
  actor.tap("field:GK1055.btn_reset");
  for (int i = 0; i < 4; ++i) {
    std::string piece = "field:GK1055.animAry[" + std::to_string(i) + "]";
    EXPECT_TRUE(shown(piece));
    EXPECT_EQ(at(piece), starts[i]);
  }
  // Further frames after the reset give the physics a chance to report a contact left over from
  // the drop; none may knock a piece out.
  actor.frames(5);
  EXPECT_TRUE(shown("field:GK1055.animAry[1]")) << "back in their places, nothing touches";
  EXPECT_EQ(successes(), 0);
}

// Level 1060: where the puppy stands when the scene is tapped, and what comes of the drop.
struct CatchCase {
  const char* name;
  // Ignored when lineUp is set, since the distance is then worked out from the scene.
  float moveBy;  // layout units the puppy is slid sideways first (mouth under the biscuit: 0
                 // means "line it up")
  bool lineUp;
  bool caught;
};

TEST_F(PhysicsLevelTest, Level1060CatchesOnlyWithTheMouthUnderTheBiscuit) {
  const std::vector<CatchCase> cases = {
      {"puppy where it starts", 0, false, false},
      {"puppy slid too far", -250, false, false},
      {"mouth under the biscuit", 0, true, true},
  };
  const std::string biscuit = "field:GK1060.img_bing", puppy = "field:GK1060.img_gou";
  for (const CatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    play(1060);
    vm::Vec2 hangs = at(biscuit), sits = at(puppy);
    EXPECT_TRUE(inLevelArea(puppy)) << "its feet stand above the button bar";
    vm::Vec2 from = actor.point(puppy);
    float scale = actor.screen().x / 750;
    float dx = c.lineUp ? actor.point(biscuit).x - actor.point("@mouth").x : c.moveBy * scale;
    if (dx != 0) actor.drag(from, {from.x + dx, from.y + 150 * scale}, 0.4f);
    EXPECT_EQ(at(puppy).y, sits.y) << "the puppy moves only sideways";
    actor.wait(1.0f);
    EXPECT_EQ(at(biscuit), hangs) << "nothing falls before the tap";
    actor.tap(actor.point(biscuit));
    actor.wait(2.5f);
    EXPECT_EQ(successes(), c.caught ? 1 : 0);
    EXPECT_EQ(shown(biscuit), !c.caught);
    EXPECT_EQ(sprite(puppy), c.caught ? "img/res/gk/1060/gou2" : "img/res/gk/1060/gou");
    if (c.caught) continue;
    EXPECT_EQ(at(biscuit), (vm::Vec2{3, 411})) << "a lost biscuit hangs again";
    EXPECT_EQ(at(puppy), (vm::Vec2{-7, -286})) << "and the puppy is back at its start";
    EXPECT_TRUE(inLevelArea(puppy));
    auto* body = node(biscuit)->getComponent<vm::Rigidbody2D>();
    EXPECT_FALSE(body->simulated);
    actor.wait(1.0f);
    EXPECT_EQ(at(biscuit), (vm::Vec2{3, 411})) << "it waits for the next tap";
  }
}

// Level 1061: the world's gravity is the reading times 10, every frame.
TEST_F(PhysicsLevelTest, Level1061GravityFollowsTheReading) {
  play(1061);
  // Only x and y steer: {0.5, 0.2, -0.8} gives a gravity of {5, 2}, and the flat phone, {0, 0,
  // -1}, gives none at all.
  const vm::Vec3 readings[] = {
      {0, -1, 0}, {-0.7f, -0.7f, 0}, {0.5f, 0.2f, -0.8f}, {0, 1, 0}, {0, 0, -1}};
  for (vm::Vec3 g : readings) {
    actor.accel(g);
    actor.frames(1);
    EXPECT_EQ(vm::Physics2D::gravity(), (vm::Vec2{10 * g.x, 10 * g.y}));
  }
}

TEST_F(PhysicsLevelTest, Level1061FlatPhoneLeavesTheBallsStillAndFingersCannotPushThemOff) {
  play(1061);
  actor.accel({0, 0, -1});
  actor.frames(2);
  const std::string first = "field:GK1061.qiuAry[0]";
  vm::Vec2 resting = at(first);
  actor.wait(1.0f);
  EXPECT_NEAR(at(first).x, resting.x, 1);
  EXPECT_NEAR(at(first).y, resting.y, 1);
  // Slid to the very edge of the screen and beyond, it stays on the table, wholly in view.
  actor.accel({0, -1, 0});
  vm::Vec2 from = actor.point(first);
  actor.drag(from, {0, from.y + 200}, 0.4f);
  actor.wait(0.5f);
  EXPECT_NEAR(at(first).y, resting.y, 1) << "a ball slides only along the table";
  EXPECT_NEAR(at(first).x, -375 + 35, 1) << "as far as the level area reaches";
  EXPECT_EQ(ballsGone(), 0);
  EXPECT_EQ(successes(), 0);
}

// How the phone is held until six balls are gone. Each way the gravity is given back when the
// sixth leaves, and the level is solved once the last two lie still on the table: what the
// player sees at the pass is two balls on the table and nothing else of the other six.
struct SpillCase {
  const char* name;
  vm::Vec3 reading;
};

TEST_F(PhysicsLevelTest, Level1061SolvesWithTwoBallsLyingOnTheTable) {
  const SpillCase cases[] = {
      {"tipped to the left", {-0.7f, -0.7f, 0}},
      {"tipped to the right", {0.7f, -0.7f, 0}},
      {"upside down, the balls leave together", {0, 1, 0}},
      {"on its side: a hard tilt", {-1, 0, 0}},
      {"upside down and to the right", {0.7f, 0.7f, 0}},
  };
  const float onTable = -210 + 35;  // the table's top plus a ball's radius
  for (const SpillCase& c : cases) {
    SCOPED_TRACE(c.name);
    vm::Vec2 before = vm::Physics2D::gravity();
    play(1061);
    actor.accel(c.reading);
    bool sixGone = actor.waitUntil([&] { return ballsGone() >= 6; }, 8);
    ASSERT_TRUE(sixGone);
    EXPECT_EQ(vm::Physics2D::gravity(), before) << "six gone, the phone no longer steers";
    bool solved = actor.waitUntil([&] { return successes() > 0; }, 4);
    ASSERT_TRUE(solved);
    EXPECT_TRUE(shown("field:GK1061.img_cuo"));
    int onScreen = 0;
    for (int i = 0; i < 8; ++i) {
      vm::Node* ball = node("field:GK1061.qiuAry[" + std::to_string(i) + "]");
      if (!ball->activeInHierarchy()) continue;
      ++onScreen;
      EXPECT_NEAR(ball->anchoredPosition().y, onTable, 2) << i << " lies on the table";
      EXPECT_LE(std::abs(ball->anchoredPosition().x), 375 - 35) << i << " wholly in view";
      EXPECT_LT(ball->getComponent<vm::Rigidbody2D>()->velocity().length(), 0.05f) << i;
    }
    EXPECT_EQ(onScreen, 2);
    actor.accel({0.7f, 0.7f, 0});
    actor.wait(1.5f);
    EXPECT_EQ(vm::Physics2D::gravity(), before);
    EXPECT_EQ(ballsGone(), 6) << "the two that are left stay";
    EXPECT_EQ(successes(), 1);
  }
}

TEST_F(PhysicsLevelTest, Level1061LeftMidTiltTheNextLevelFallsNormally) {
  vm::Vec2 before = vm::Physics2D::gravity();
  play(1061);
  actor.accel({0.7f, 0.7f, 0});
  actor.frames(3);
  // Makes sure the gravity really was changed, or finding it restored later would prove nothing.
  ASSERT_NE(vm::Physics2D::gravity(), before);
  actor.accel({0, -1, 0});
  stage_->load(1065);  // the copy of 1061 goes at the end of this frame
  actor.frames(2);
  EXPECT_EQ(vm::Physics2D::gravity(), before);
  vm::Node* vase = actor.find("field:GK1065.img_ping");
  float top = vase->anchoredPosition().y;
  float onShelfX = vase->anchoredPosition().x;
  actor.shake();
  // Steps are counted rather than derived from the 0.4 s, so the expected fall does not depend on
  // how frames and fixed steps line up.
  int from = vm::Physics2D::stepCount();
  actor.wait(0.4f);
  int steps = vm::Physics2D::stepCount() - from;
  // Uses the gravity from before level 1061, so a leftover tilt would show up as a wrong distance.
  float g = -before.y;
  float dt = vm::Physics2D::kFixedStep;
  EXPECT_NEAR(top - vase->anchoredPosition().y, g * dt * dt * steps * (steps + 1) / 2 * 100, 0.5f);
  EXPECT_EQ(vase->anchoredPosition().x, onShelfX) << "straight down, no sideways pull";
}

// The same level on two screens: bodies fall the same number of layout units in the same
// time, so the outcome does not depend on the screen.
struct Screen {
  int width, height;
};

class PhysicsOnScreens : public LevelFixture, public testing::WithParamInterface<Screen> {
 protected:
  // The sizes are set in the constructor because gtest runs it before SetUp.
  PhysicsOnScreens() {
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
  }
};

// Layout units a body falls from rest in `steps` fixed steps (the solver's semi-implicit
// Euler: v grows by g·dt each step before it moves the body).
float fallAfter(int steps) {
  float g = -vm::Physics2D::gravity().y;
  float dt = vm::Physics2D::kFixedStep;
  // After 3 steps the moves are 1, 2 and 3 times g·dt², together 6, which is 3·4/2. The factor 100
  // turns world units into layout units. The product is a float from the left on, so halving drops
  // nothing.
  return g * dt * dt * steps * (steps + 1) / 2 * 100;
}

TEST_P(PhysicsOnScreens, Level1065VaseFallsTheSameLayoutUnitsAndHitsTheThief) {
  actor.accel({0, -1, 0});
  stage_->load(1065);
  actor.frames(2);
  vm::Node* vase = actor.find("field:GK1065.img_ping");
  float top = vase->anchoredPosition().y;
  actor.shake();
  int from = vm::Physics2D::stepCount();
  actor.wait(0.4f);
  int steps = vm::Physics2D::stepCount() - from;
  // Valid only while the vase is still in the air, so the fall is measured before the hit is
  // waited for.
  EXPECT_NEAR(top - vase->anchoredPosition().y, fallAfter(steps), 0.5f);
  EXPECT_TRUE(actor.waitUntil([&] { return successes() > 0; }, 2));
}

TEST_P(PhysicsOnScreens, Level1060CatchesAndMissesAlike) {
  for (bool lineUp : {false, true}) {
    SCOPED_TRACE(lineUp ? "lined up" : "where it starts");
    actor.accel({0, -1, 0});
    stage_->load(1060);
    actor.frames(2);
    // The stage is loaded directly here, so successes are counted as the difference from this
    // value.
    int before = successes();
    vm::Vec2 biscuit = actor.point("field:GK1060.img_bing");
    if (lineUp) {
      vm::Vec2 puppy = actor.point("field:GK1060.img_gou");
      // Shifts the puppy by the gap between mouth and biscuit: with the mouth at 300 and the
      // biscuit at 420, a puppy held at 350 is dragged to 470.
      actor.drag(puppy, {puppy.x + biscuit.x - actor.point("@mouth").x, puppy.y}, 0.4f);
    }
    vm::Node* bing = actor.find("field:GK1060.img_bing");
    float top = bing->anchoredPosition().y;
    actor.press(biscuit);
    // Read between press and release, so steps that run during the press are not taken for part of
    // the fall.
    int from = vm::Physics2D::stepCount();
    actor.release();  // the click comes in the input phase, before this frame's steps
    actor.wait(0.5f);
    // A caught biscuit is hidden and has stopped falling, so its distance is compared only while
    // it is still active.
    if (bing->activeSelf()) {
      int steps = vm::Physics2D::stepCount() - from;
      EXPECT_NEAR(top - bing->anchoredPosition().y, fallAfter(steps), 0.5f);
    }
    actor.wait(2.0f);
    EXPECT_EQ(successes() - before, lineUp ? 1 : 0);
  }
}

TEST_P(PhysicsOnScreens, Level1061BallsRollOffInTheSameTime) {
  actor.accel({0, -1, 0});
  stage_->load(1061);
  actor.frames(2);
  actor.accel({-0.7f, -0.7f, 0});
  int frames = 0;
  ASSERT_TRUE(actor.waitUntil([&] { return ++frames, successes() > 0; }, 8));
  // Measured at the design size: the sixth ball leaves after 92 frames of tilt, and the last
  // two have lain still for 0.3 s some 17 frames later.
  EXPECT_NEAR(frames, 109, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhysicsOnScreens,
                         testing::Values(Screen{750, 1334}, Screen{1080, 1920}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           // Joined with the letter x, as in 750x1334, because gtest accepts only
                           // letters, digits and underscores in these names.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace leveltest
