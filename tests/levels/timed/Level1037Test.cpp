// Level 1037 through real taps: the countdown's texts and its time-out while the car runs, the
// reset a second later, and the broken countdown that lets the car arrive 5 s after its tap.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "levels/LevelTool.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Text.h"

namespace leveltest {
namespace {

const char* const kClock = "field:GK1037.btn_time";
const char* const kCar = "field:GK1037.img_che";
const char* const kMark = "field:GK1037.img_cuo";

class Level1037 : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_NE(load(1037), nullptr);
  }
  vm::Node* digits() { return LevelTool::childMark(node(kClock), "Text"); }
  std::string shown() { return digits()->getComponent<vm::Text>()->text; }
  std::string clockPicture() { return node(kClock)->getComponent<vm::Image>()->sprite.path(); }
  bool markShown() { return node(kMark)->activeSelf(); }
  std::string markPicture() { return node(kMark)->getComponent<vm::Image>()->sprite.path(); }
  vm::Vec2 car() { return node(kCar)->anchoredPosition(); }
  /// Runs until `seconds` after the car was tapped.
  void until(float seconds) { actor.wait(seconds - (actor.frameCount() - tapped_) / 60.0f); }
  void tapCar() {
    actor.tap(kCar);
    tapped_ = actor.frameCount() - 1;  // the click comes with the release, on the second frame
  }
  int tapped_ = 0;
};

TEST_F(Level1037, StartsAtThreeSecondsWithTheCarWaiting) {
  actor.wait(4);
  EXPECT_EQ(shown(), "00:03");
  EXPECT_FALSE(markShown());
  EXPECT_FLOAT_EQ(car().x, -277);
  EXPECT_FLOAT_EQ(car().y, -8);
}

TEST_F(Level1037, TheCountdownRunsWithTheCarAndTimesOutAtZero) {
  tapCar();
  const struct {
    float at;
    const char* text;
    bool cross;
  } steps[] = {{0.9f, "00:03", false}, {1.1f, "00:02", false}, {2.1f, "00:01", false},
               {2.9f, "00:01", false}, {3.1f, "00:00", true},  {3.9f, "00:00", true}};
  for (const auto& step : steps) {
    until(step.at);
    SCOPED_TRACE(step.at);
    EXPECT_EQ(shown(), step.text);
    EXPECT_EQ(markShown(), step.cross);
  }
  EXPECT_EQ(markPicture(), LevelTool::kCross);
  EXPECT_EQ(successes(), 0);
}

TEST_F(Level1037, TheTimeOutStopsTheCarIgnoresTapsAndResetsASecondLater) {
  tapCar();
  until(3.1f);
  float stoppedAt = car().x;
  EXPECT_GT(stoppedAt, -277);
  EXPECT_LT(stoppedAt, 277);
  actor.tap(kCar);
  actor.wait(0.3f);
  EXPECT_FLOAT_EQ(car().x, stoppedAt);
  until(4.1f);
  EXPECT_EQ(shown(), "00:03");
  EXPECT_FALSE(markShown());
  EXPECT_FLOAT_EQ(car().x, -277);
  EXPECT_FLOAT_EQ(car().y, -8);
  EXPECT_EQ(clockPicture(), "img/res/gk/1037/time1");
  // Back in the start state: the car goes again and the countdown with it.
  tapCar();
  until(1.1f);
  EXPECT_GT(car().x, -277);
  EXPECT_EQ(shown(), "00:02");
}

TEST_F(Level1037, BreakingTheCountdownHidesItsDigits) {
  actor.tap(kClock);
  EXPECT_FALSE(digits()->activeSelf());
  EXPECT_EQ(clockPicture(), "img/res/gk/1037/time2");
}

struct BreakCase {
  float breakAt;  // seconds after the car's tap; negative: before it
  bool solves;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << "break at " << c.breakAt << " s"; }

class Level1037Break : public Level1037, public testing::WithParamInterface<BreakCase> {};

TEST_P(Level1037Break, ABrokenCountdownLetsTheCarArriveFiveSecondsAfterItsTap) {
  float breakAt = GetParam().breakAt;
  if (breakAt < 0) actor.tap(kClock);
  tapCar();
  if (breakAt >= 0) {
    until(breakAt);
    actor.tap(kClock);
  }
  until(4.9f);
  EXPECT_EQ(successes(), 0);
  until(5.1f);
  EXPECT_EQ(successes(), GetParam().solves ? 1 : 0);
  EXPECT_EQ(markShown() && markPicture() == LevelTool::kTick, GetParam().solves);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, Level1037Break,
                         testing::Values(BreakCase{-1, true}, BreakCase{0.5f, true},
                                         BreakCase{1.5f, true}, BreakCase{2.9f, true},
                                         BreakCase{3.2f, false}));

}  // namespace
}  // namespace leveltest
