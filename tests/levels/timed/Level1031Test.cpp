// Level 1031 through real taps and presses: the finger on the broken stretch carries the car
// across, letting go on the stretch drops it at once, the drop resets a second later.
#include <gtest/gtest.h>

#include <ostream>

#include "levels/LevelTool.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Image.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

const char* const kCar = "field:GK1031.btn_che";
const char* const kMark = "field:GK1031.img_cuo";
const char* const kProp = "@Prop";

class Level1031 : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_NE(load(1031), nullptr);
  }
  vm::Vec2 car() { return node(kCar)->anchoredPosition(); }
  float markAlpha() { return graphicAlpha(kMark); }
  std::string markPicture() { return node(kMark)->getComponent<vm::Image>()->sprite.path(); }
  float tilt(const char* half) {
    return node(std::string("field:GK1031.") + half)->localRotation();
  }
  /// Starts the car and puts the finger on the stretch at once.
  void startHolding() {
    actor.tap(kCar);
    actor.press(kProp);
  }
  void runUntilCarAt(float x) {
    ASSERT_TRUE(actor.waitUntil([&] { return car().x >= x; }, 4)) << x;
  }
  bool fallen() { return markAlpha() == 1 && markPicture() == LevelTool::kCross; }
};

TEST_F(Level1031, StartsWithTheCarOnTheLeftBankAndNoMark) {
  actor.wait(1);
  EXPECT_FLOAT_EQ(car().x, -235);
  EXPECT_FLOAT_EQ(car().y, 121);
  EXPECT_FLOAT_EQ(markAlpha(), 0);
}

TEST_F(Level1031, HoldingTheStretchAllTheWayLetsTheCarArriveAfterThreeSeconds) {
  startHolding();
  actor.wait(2.9f);
  EXPECT_EQ(successes(), 0);
  actor.wait(0.2f);
  actor.release();
  EXPECT_EQ(successes(), 1);
  EXPECT_FLOAT_EQ(car().x, 235);
  EXPECT_FLOAT_EQ(markAlpha(), 1);
  EXPECT_EQ(markPicture(), LevelTool::kTick);
}

struct ReleaseCase {
  float releaseAt;  // the car's x when the finger lets go
  bool falls;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << "release at x " << c.releaseAt; }

class Level1031Release : public Level1031, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(Level1031Release, LettingGoOnTheStretchDropsTheCarAtOnce) {
  startHolding();
  runUntilCarAt(GetParam().releaseAt);
  actor.release();
  float at = car().x;
  if (GetParam().falls) {
    EXPECT_TRUE(fallen());
    // The fall starts where the car was: it heads for the gap, not on across.
    actor.wait(0.5f);
    EXPECT_NEAR(car().x, -4, 0.5f);
    EXPECT_NEAR(car().y, 63, 0.5f);
    EXPECT_NEAR(tilt("img_q1"), -15, 0.1f);
    EXPECT_NEAR(tilt("img_q2"), 10, 0.1f);
    EXPECT_LE(at, 130);
  } else {
    actor.wait(3);
    EXPECT_EQ(successes(), 1);
  }
  EXPECT_EQ(successes(), GetParam().falls ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, Level1031Release,
                         testing::Values(ReleaseCase{-120, true}, ReleaseCase{0, true},
                                         ReleaseCase{125, true}, ReleaseCase{135, false},
                                         ReleaseCase{200, false}));

// Where a player holds the broken planks: near the top edge and the outer end of each half.
class Level1031Planks : public Level1031, public testing::WithParamInterface<const char*> {};

TEST_P(Level1031Planks, HoldingTheDrawnPlanksCarriesTheCarAcross) {
  vm::Rect plank = node(std::string("field:GK1031.") + GetParam())->worldBounds();
  actor.tap(kCar);
  actor.press(vm::Vec2{plank.x + plank.w * 0.5f, plank.y + plank.h * 0.85f});
  actor.wait(3.1f);
  actor.release();
  EXPECT_EQ(successes(), 1) << GetParam();
  EXPECT_FALSE(fallen());
}

INSTANTIATE_TEST_SUITE_P(BothHalves, Level1031Planks, testing::Values("img_q1", "img_q2"));

TEST_F(Level1031, WithoutAFingerTheCarFallsWhereTheStretchBegins) {
  actor.tap(kCar);
  ASSERT_TRUE(actor.waitUntil([&] { return fallen(); }, 2));
  // On its way into the gap since the frame it reached the stretch.
  EXPECT_GE(car().x, -130);
  EXPECT_LT(car().x, -110);
  EXPECT_LT(car().y, 121);
}

TEST_F(Level1031, LettingGoBeforeTheStretchDropsTheCarWhenItGetsThere) {
  startHolding();
  runUntilCarAt(-150);
  actor.release();
  EXPECT_FALSE(fallen());
  ASSERT_TRUE(actor.waitUntil([&] { return fallen(); }, 1));
  EXPECT_GE(car().x, -130);
}

TEST_F(Level1031, ASecondTapOnTheMovingCarIsIgnored) {
  actor.tap(kCar);
  int started = actor.frameCount() - 1;
  actor.wait(0.2f);
  actor.tap(kCar);
  actor.press(kProp);
  // Still on its first run: it arrives 3 s after the first tap, not 3 s after the second.
  ASSERT_TRUE(actor.waitUntil([&] { return successes() == 1; }, 3.5f));
  EXPECT_NEAR(actor.frameCount() - started, 180, 2);
  actor.release();
}

TEST_F(Level1031, TheFallResetsASecondLaterAndTapsWaitForIt) {
  actor.tap(kCar);
  ASSERT_TRUE(actor.waitUntil([&] { return fallen(); }, 2));
  actor.wait(0.6f);
  actor.tap(kCar);  // ignored: the car lies in the gap
  actor.wait(0.1f);
  EXPECT_NEAR(car().x, -4, 0.5f);
  EXPECT_TRUE(fallen());
  actor.wait(0.4f);
  EXPECT_FLOAT_EQ(markAlpha(), 0);
  EXPECT_FLOAT_EQ(car().x, -235);
  EXPECT_FLOAT_EQ(car().y, 121);
  EXPECT_NEAR(tilt("img_q1"), 0, 0.01f);
  EXPECT_NEAR(tilt("img_q2"), 0, 0.01f);
  // A new crossing works.
  startHolding();
  actor.wait(3.1f);
  actor.release();
  EXPECT_EQ(successes(), 1);
}

}  // namespace
}  // namespace leveltest
