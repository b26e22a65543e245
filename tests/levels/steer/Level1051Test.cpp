// Level 1051 through the motion sensor: the sign turns by the whole degrees the reading asks
// for and the level is solved once the turn has stayed between 176 and 184 degrees inclusive for
// 0.3 s, where the sign then stays. A shake's jolt reads upside down for one frame only.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "levels/support/LevelFixture.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

constexpr float kRad = 3.14159265f / 180;

/// The reading of a phone turned `degrees` in the screen's plane from upright (over its right
/// edge first).
vm::Vec3 turned(float degrees) { return {std::sin(degrees * kRad), -std::cos(degrees * kRad), 0}; }

class Level1051 : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    actor.accel({0, -1, 0});
    ASSERT_NE(load(1051), nullptr);
  }
  float signAngle() { return node("field:GK1051.tran_num")->localRotation(); }
  bool tickShown() { return node("field:GK1051.img_cuo")->activeSelf(); }
};

TEST_F(Level1051, UprightTheSignHangsAsLaidOut) {
  actor.frames(30);
  EXPECT_FLOAT_EQ(signAngle(), 0);
  EXPECT_FALSE(tickShown());
}

struct TurnCase {
  float degrees;  // how far the phone is turned
  int angle;      // the whole degrees the sign turns by
  bool solves;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }

class Level1051Turns : public Level1051, public testing::WithParamInterface<TurnCase> {};

TEST_P(Level1051Turns, TheSignTurnsWithThePhoneAndUpsideDownSolves) {
  actor.accel(turned(GetParam().degrees));
  actor.frames(1);
  EXPECT_FLOAT_EQ(signAngle(), static_cast<float>(GetParam().angle));
  EXPECT_EQ(successes(), 0) << "not held yet";
  actor.frames(24);
  EXPECT_EQ(successes(), GetParam().solves ? 1 : 0);
  EXPECT_EQ(tickShown(), GetParam().solves);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, Level1051Turns,
                         testing::Values(TurnCase{29.5f, 30, false}, TurnCase{90, 90, false},
                                         TurnCase{174.5f, 175, false}, TurnCase{175.5f, 176, true},
                                         TurnCase{180, 180, true}, TurnCase{183.5f, 184, true},
                                         TurnCase{184.5f, 185, false},
                                         TurnCase{-45.5f, -45, false}));

TEST_F(Level1051, OnceSolvedTheSignStaysTurnedWhenThePhoneStandsUp) {
  actor.accel(turned(179.5f));
  actor.frames(25);
  ASSERT_EQ(successes(), 1);
  actor.accel({0, -1, 0});
  actor.frames(30);
  EXPECT_FLOAT_EQ(signAngle(), 180);
  EXPECT_EQ(successes(), 1);
}

// Turned over, the sign swings up above its nail; it must stay clear of the question panel,
// which frames the question's text some 12 units beyond the text's box.
TEST_F(Level1051, TheTurnedSignHangsClearOfTheQuestionPanel) {
  actor.accel(turned(180));
  actor.frames(25);
  ASSERT_EQ(successes(), 1);
  float unitsPerPixel = 750 / actor.screen().x;
  vm::Rect sign = node("field:GK1051.tran_num")->worldBounds();
  vm::Rect question = node("@txt_question")->worldBounds();
  EXPECT_GE((question.y - (sign.y + sign.h)) * unitsPerPixel, 24);
}

TEST_F(Level1051, TurningPastUpsideDownWithoutStoppingDoesNotSolve) {
  for (float d = 0; d <= 270; d += 3) {
    actor.accel(turned(d));
    actor.frames(1);
  }
  EXPECT_EQ(successes(), 0);
  EXPECT_FALSE(tickShown());
}

TEST_F(Level1051, ShakingAnUprightPhoneDoesNotSolve) {
  for (int i = 0; i < 30; ++i) {
    actor.shake();
    actor.frames(5);
  }
  EXPECT_EQ(successes(), 0);
  EXPECT_FLOAT_EQ(signAngle(), 0);
}

TEST_F(Level1051, UpsideDownMustHoldAThirdOfASecondWithoutABreak) {
  for (int bout = 0; bout < 3; ++bout) {
    actor.accel(turned(180));
    actor.frames(15);  // 0.25 s
    actor.accel(turned(170));
    actor.frames(1);
  }
  EXPECT_EQ(successes(), 0) << "short bouts do not add up";
  actor.accel(turned(180));
  actor.frames(20);  // 0.33 s
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(tickShown());
}

}  // namespace
}  // namespace leveltest
