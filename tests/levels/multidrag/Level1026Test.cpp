// Level 1026: the two friends meet strictly within ±200; the halves they hold out become a heart
// between them, four small hearts fly out of it one after another and bob, and tapping all four
// solves.
#include <algorithm>
#include <ostream>
#include <string>

#include "levels/multidrag/GK1026.h"
#include "levels/multidrag/MultidragFixture.h"

namespace leveltest {
namespace {

// Drives the meeting of the friends and the catching of the small hearts, checking positions,
// visibility and the success count. Tests that need the friends together call `join`, which drops
// the boy at a fixed offset inside the range; the others choose their own drop. What follows the
// meeting runs on time, so waits are built from GK1026::kFlySeconds, and start positions are read
// before the action that changes them.
const std::string kBoy = "field:GK1026.btn_big1";
const std::string kGirl = "field:GK1026.btn_big2";
const std::string kHeart = "field:GK1026.img_ax";

std::string small(int j) { return "field:GK1026.btn_sbigAry[" + std::to_string(j) + "]"; }

class Level1026Test : public MultidragFixture {
 protected:
  // Brings the boy next to the girl and lets go.
  void join() { dropAt(kBoy, at(kGirl) + vm::Vec2{-150, 0}); }
};

struct MeetCase {
  const char* name;
  vm::Vec2 offset;  // of the boy from the girl
  bool meet;
};
void PrintTo(const MeetCase& c, std::ostream* os) { *os << c.name; }

class Level1026MeetTest : public Level1026Test, public testing::WithParamInterface<MeetCase> {};

TEST_P(Level1026MeetTest, FriendsMeetOnlyStrictlyWithin200OnBothAxes) {
  const MeetCase& c = GetParam();
  load(1026);
  vm::Vec2 girl = at(kGirl);
  dropAt(kBoy, girl + c.offset);
  EXPECT_EQ(shown(kHeart), c.meet);
  EXPECT_EQ(shown(small(0)), c.meet) << "the first small heart sets off at once";
  if (c.meet) {
    // With the boy at (-150, 0) from the girl, the heart belongs at (-75, 0) from her. She stays
    // put, so her position from before the drop still serves.
    EXPECT_EQ(at(kHeart), girl + c.offset * 0.5f) << "the heart sits halfway";
  }
}

// JustInsideCorner is about 282 units away in a straight line and still meets, so the limit
// applies to each axis and not to the distance. The Exactly200 cases put one axis on the limit
// with the other at zero, and must fail.
INSTANTIATE_TEST_SUITE_P(Drops, Level1026MeetTest,
                         testing::Values(MeetCase{"SideBySide", {-150, 0}, true},
                                         MeetCase{"JustInsideCorner", {199.5f, -199.5f}, true},
                                         MeetCase{"Exactly200Left", {-200, 0}, false},
                                         MeetCase{"Exactly200Right", {200, 0}, false},
                                         MeetCase{"Exactly200Up", {0, 200}, false},
                                         MeetCase{"Exactly200Down", {0, -200}, false}),
                         [](const testing::TestParamInfo<MeetCase>& info) {
                           return info.param.name;
                         });

// The girl is the one moved here, so the range has to be checked when she is dropped too.
TEST_F(Level1026Test, EitherFriendMayWalkToTheOther) {
  load(1026);
  actor.drag(kGirl, actor.pointIn(kBoy, {1.5f, 0.5f}), 0.4f);
  EXPECT_TRUE(shown(kHeart));
}

TEST_F(Level1026Test, SmallHeartsAreHiddenUntilTheFriendsMeet) {
  load(1026);
  for (int j = 0; j < GK1026::kSmall; ++j) EXPECT_FALSE(shown(small(j)));
  dropAt(kBoy, at(kGirl) + vm::Vec2{-300, 0});
  for (int j = 0; j < GK1026::kSmall; ++j) EXPECT_FALSE(shown(small(j)));
  EXPECT_FALSE(shown(kHeart));
}

TEST_F(Level1026Test, SmallHeartsFlyOutOneAfterAnotherToTheirPlaces) {
  load(1026);
  vm::Vec2 places[GK1026::kSmall];
  // Read before the meeting, since each small heart later sets off from the big one.
  for (int j = 0; j < GK1026::kSmall; ++j) places[j] = at(small(j));
  join();
  vm::Vec2 heart = at(kHeart);
  for (int j = 0; j < GK1026::kSmall; ++j) {
    EXPECT_TRUE(shown(small(j))) << j;
    EXPECT_EQ(at(small(j)), heart) << j << " starts at the big heart";
    if (j + 1 < GK1026::kSmall) {
      EXPECT_FALSE(shown(small(j + 1))) << j + 1 << " waits its turn";
    }
    // One flight time lands this heart and starts the next, so the following pass finds heart j +
    // 1 still exactly at the big heart.
    actor.wait(GK1026::kFlySeconds);
    EXPECT_EQ(at(small(j)), places[j]) << j;
  }
}

TEST_F(Level1026Test, TheHalvesTheyHoldOutBecomeOneHeartWhenTheyMeet) {
  load(1026);
  vm::Node* halves[] = {node(kBoy)->find("half"), node(kGirl)->find("half")};
  ASSERT_TRUE(halves[0] && halves[1]);
  EXPECT_TRUE(halves[0]->activeInHierarchy() && halves[1]->activeInHierarchy());
  dropAt(kBoy, at(kGirl) + vm::Vec2{-300, 0});
  EXPECT_TRUE(halves[0]->activeInHierarchy() && halves[1]->activeInHierarchy());
  join();
  EXPECT_FALSE(halves[0]->activeInHierarchy() || halves[1]->activeInHierarchy());
  EXPECT_TRUE(shown(kHeart));
}

TEST_F(Level1026Test, AHeartThatIsOutBobsAboutItsPlace) {
  load(1026);
  vm::Vec2 place = at(small(0));
  join();
  actor.wait(GK1026::kFlySeconds + 0.05f);
  float low = 1e9f, high = -1e9f;
  for (int f = 0; f < 90; ++f) {
    actor.frames(1);
    vm::Vec2 p = at(small(0));
    EXPECT_FLOAT_EQ(p.x, place.x);
    low = std::min(low, p.y - place.y);
    high = std::max(high, p.y - place.y);
  }
  // The bob runs upwards from the resting place to at most kBob, and the 90 samples must cover
  // more than 80 percent of that height.
  EXPECT_GE(low, -0.01f);
  EXPECT_LE(high, GK1026::kBob + 0.01f);
  EXPECT_GT(high - low, GK1026::kBob * 0.8f) << "it moves";
  actor.tap(small(0));
  EXPECT_FALSE(shown(small(0))) << "and can be caught while it bobs";
}

TEST_F(Level1026Test, AfterMeetingNeitherFriendCanBeDraggedAgain) {
  load(1026);
  join();
  vm::Vec2 boy = at(kBoy), girl = at(kGirl);
  actor.drag(kBoy, screenAt({-300, -300}), 0.3f);
  actor.drag(kGirl, screenAt({300, -300}), 0.3f);
  EXPECT_EQ(at(kBoy), boy);
  EXPECT_EQ(at(kGirl), girl);
}

TEST_F(Level1026Test, EachSmallHeartCountsOnceAndTheFourthSolves) {
  load(1026);
  join();
  actor.wait(GK1026::kSmall * GK1026::kFlySeconds + 0.1f);
  for (int j = 0; j < GK1026::kSmall - 1; ++j) {
    // The spot is kept because the first tap hides the heart. Were the second tap counted as well,
    // two hearts would already make four and solve the level too early.
    vm::Vec2 where = actor.point(small(j));
    actor.tap(where);
    EXPECT_FALSE(shown(small(j)));
    actor.tap(where);  // nothing is left there
  }
  EXPECT_EQ(successes(), 0);
  EXPECT_FALSE(markShown(kHeart));
  actor.tap(small(GK1026::kSmall - 1));
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(markShown(kHeart));
}

TEST_F(Level1026Test, AHeartTappedInFlightCountsAndTheOthersStillFlyOut) {
  load(1026);
  join();
  actor.wait(GK1026::kFlySeconds / 2);
  // Half a flight in, heart 0 is still moving. One more flight time brings the clock to 1.5
  // flights, so heart 1 must be on its way; this catch and the three taps at the end make the
  // four.
  actor.tap(small(0));
  EXPECT_FALSE(shown(small(0)));
  actor.wait(GK1026::kFlySeconds);
  EXPECT_TRUE(shown(small(1))) << "the next heart set off all the same";
  actor.wait(GK1026::kSmall * GK1026::kFlySeconds);
  for (int j = 1; j < GK1026::kSmall; ++j) actor.tap(small(j));
  EXPECT_EQ(successes(), 1);
}

}  // namespace
}  // namespace leveltest
