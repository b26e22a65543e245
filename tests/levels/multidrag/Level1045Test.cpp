// Level 1045: the race ties (a cross, then the cars line up again) until the rocket has been
// put on car 3; then car 3 arrives in half the time and the others stop where they are.
#include <ostream>
#include <string>

#include "levels/LevelTool.h"
#include "levels/multidrag/GK1045.h"
#include "levels/multidrag/MultidragFixture.h"

namespace leveltest {
namespace {

// Runs the races of level 1045 on simulated time and samples the cars at chosen moments. A tap on
// the start button begins a race, and its result depends on whether the rocket was dropped on the
// third car beforehand. A lost race is followed by a reset that must finish before the next tap
// can count, so the waits add up race and reset times. The drop cases leave out the race and look
// only at the car's picture and the rocket.
const std::string kCar[] = {"field:GK1045.img_che1", "field:GK1045.img_che2",
                            "field:GK1045.img_che3"};
// This is the path of the button. GK1045::kStart is something else: the array of positions where
// the cars line up.
const std::string kStart = "field:GK1045.btn_start";
const std::string kMark = "field:GK1045.img_cuo";
const std::string kRocket = "@img_huojian";

// Halfway from the start line to the finish, where a 2-second car is after 1 second.
constexpr float kHalfway = (GK1045::kStart[0].x + GK1045::kFinishX) / 2;

class Level1045Test : public MultidragFixture {};

TEST_F(Level1045Test, RaceBeforeTheChangeTiesShowsTheCrossAndLinesUpAgain) {
  load(1045);
  EXPECT_FALSE(shown(kMark));
  actor.tap(kStart);
  actor.wait(1);
  for (const std::string& car : kCar) EXPECT_NEAR(at(car).x, kHalfway, 6) << car;
  // Together with the first second this makes 2.05 s, just past the end of a 2-second race and
  // still within the time the cross is shown.
  actor.wait(1.05f);
  for (const std::string& car : kCar) EXPECT_FLOAT_EQ(at(car).x, GK1045::kFinishX) << car;
  EXPECT_TRUE(shown(kMark));
  // The same picture serves as cross and tick, so being visible does not tell who won; the sprite
  // has to be checked as well.
  EXPECT_EQ(sprite(kMark), LevelTool::kCross);
  EXPECT_EQ(successes(), 0);
  actor.wait(GK1045::kResetSeconds);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(at(kCar[i]), GK1045::kStart[i]);
  EXPECT_FALSE(shown(kMark));
}

TEST_F(Level1045Test, StartingAgainWhileARaceRunsDoesNothing) {
  load(1045);
  actor.tap(kStart);
  actor.wait(0.5f);
  actor.tap(kStart);
  // The first race ends on time, 2 s after it started, not 2 s after the second tap.
  actor.wait(1.55f);
  EXPECT_TRUE(shown(kMark));
  EXPECT_FLOAT_EQ(at(kCar[0]).x, GK1045::kFinishX);
  // While the cross shows, a tap still does nothing.
  actor.tap(kStart);
  actor.wait(GK1045::kResetSeconds);
  EXPECT_EQ(at(kCar[2]), GK1045::kStart[2]);
  // By now the cars are back in line. A race started by the tap during the cross would have moved
  // the third car off its start position.
  actor.wait(0.5f);
  EXPECT_EQ(at(kCar[2]), GK1045::kStart[2]) << "no race started during the cross";
}

TEST_F(Level1045Test, RaceAfterTheChangeWinsAndStopsTheOthersWhereTheyAre) {
  load(1045);
  actor.drag(kRocket, kCar[2], 0.4f);
  EXPECT_FALSE(actor.visible(kRocket));
  EXPECT_EQ(sprite(kCar[2]), "img/res/gk/1045/car");
  EXPECT_EQ(successes(), 0) << "changing the car is not yet winning";
  actor.tap(kStart);
  actor.wait(GK1045::kFastSeconds + 0.05f);
  EXPECT_FLOAT_EQ(at(kCar[2]).x, GK1045::kFinishX);
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(shown(kMark));
  EXPECT_EQ(sprite(kMark), LevelTool::kTick);
  // The fast car needs half the time, so the others are stopped about halfway. The exact place is
  // kept to show that it does not change afterwards.
  float stopped = at(kCar[0]).x;
  EXPECT_NEAR(stopped, kHalfway, 6);
  // More than 2 s have passed since the start after this wait, so a car that had kept running
  // would be at the finish.
  actor.wait(1.5f);
  EXPECT_FLOAT_EQ(at(kCar[0]).x, stopped);
  EXPECT_FLOAT_EQ(at(kCar[1]).x, stopped);
}

TEST_F(Level1045Test, LostRaceThenTheChangeThenARaceWins) {
  load(1045);
  actor.tap(kStart);
  // The wait covers the whole lost race and the reset after it, because a tap made before the cars
  // are back in line is ignored.
  actor.wait(GK1045::kRaceSeconds + GK1045::kResetSeconds + 0.1f);
  EXPECT_EQ(successes(), 0);
  actor.drag(kRocket, kCar[2], 0.4f);
  actor.tap(kStart);
  actor.wait(GK1045::kFastSeconds + 0.05f);
  EXPECT_EQ(successes(), 1);
}

struct CarCase {
  const char* name;
  vm::Vec2 offset;  // from the third car
  bool changes;
};
void PrintTo(const CarCase& c, std::ostream* os) { *os << c.name; }

class Level1045DropTest : public Level1045Test, public testing::WithParamInterface<CarCase> {};

TEST_P(Level1045DropTest, RocketChangesTheCarOnlyStrictlyWithin80By45) {
  const CarCase& c = GetParam();
  load(1045);
  // The node is fetched before the drop and asked directly afterwards, so the check does not have
  // to find the rocket by name once it may be hidden.
  vm::Node* rocket = node(kRocket);
  dropAt(kRocket, at(kCar[2]) + c.offset);
  EXPECT_EQ(sprite(kCar[2]), c.changes ? "img/res/gk/1045/car" : "img/res/gk/1045/che3");
  EXPECT_EQ(rocket->activeSelf(), !c.changes);
}

INSTANTIATE_TEST_SUITE_P(Drops, Level1045DropTest,
                         testing::Values(CarCase{"OnTheCar", {0, 0}, true},
                                         CarCase{"CornerInside", {79.5f, -44.5f}, true},
                                         CarCase{"Exactly80Right", {80, 0}, false},
                                         CarCase{"Exactly80Left", {-80, 0}, false},
                                         CarCase{"Exactly45Up", {0, 45}, false},
                                         CarCase{"Exactly45Down", {0, -45}, false}),
                         [](const testing::TestParamInfo<CarCase>& info) {
                           return info.param.name;
                         });

TEST_F(Level1045Test, RocketOnAnotherCarDoesNothing) {
  load(1045);
  // The offset from this car is zero, so distance cannot be the reason for the refusal: only the
  // third car takes the rocket.
  dropAt(kRocket, at(kCar[0]));
  EXPECT_TRUE(shown(kRocket));
  actor.tap(kStart);
  actor.wait(GK1045::kRaceSeconds + 0.05f);
  EXPECT_EQ(sprite(kMark), LevelTool::kCross);
  EXPECT_EQ(successes(), 0);
}

}  // namespace
}  // namespace leveltest
