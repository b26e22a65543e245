// Level 1074: the tap only gives water once the rock has left its spot on the hose.
#include <ostream>
#include <string>

#include "levels/multidrag/GK1074.h"
#include "levels/multidrag/MultidragFixture.h"

namespace leveltest {
namespace {

// Moves the rock of level 1074 and then taps the button, because the tap is what turns the rock's
// position into a result. A drop alone gives no success in these tests; it only decides whether
// the rock is on its spot or away from it. That state can change back and forth, so several tests
// drop the rock twice or more before they tap.
const std::string kRock = "@img_shi";
const std::string kTap = "field:GK1074.btn_an";
const std::string kMark = "field:GK1074.img_cuo";

class Level1074Test : public MultidragFixture {};

TEST_F(Level1074Test, TapBeforeAnyDragDoesNothing) {
  load(1074);
  // The later cases measure their offsets from this spot, so they rely on the rock really starting
  // there.
  EXPECT_EQ(at(kRock), GK1074::kHome) << "the template puts the rock on its spot";
  EXPECT_FALSE(shown(kMark));
  actor.tap(kTap);
  EXPECT_EQ(successes(), 0);
  EXPECT_FALSE(shown(kMark));
}

TEST_F(Level1074Test, RockDraggedOffTheHoseLetsTheTapSolve) {
  load(1074);
  actor.drag(kRock, screenAt({-200, -150}), 0.4f);
  EXPECT_NEAR(at(kRock).x, -200, 0.01f) << "the rock follows the finger";
  EXPECT_EQ(successes(), 0) << "the drop alone does not solve";
  actor.tap(kTap);
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(shown(kMark));
}

// Snapping needs less than 10 on both axes: 9.9 goes home and leaves the tap without effect, while
// exactly 10 counts as away and lets it solve.
struct SpotCase {
  const char* name;
  vm::Vec2 offset;  // from the home spot
  bool snapsHome;
};
void PrintTo(const SpotCase& c, std::ostream* os) { *os << c.name; }

class Level1074SpotTest : public Level1074Test, public testing::WithParamInterface<SpotCase> {};

// After the rock has been away, a drop near its spot decides whether the tap works.
TEST_P(Level1074SpotTest, DropNearTheSpotSnapsHomeOnlyStrictlyWithin10) {
  const SpotCase& c = GetParam();
  load(1074);
  // The rock is taken away first, so the drop that follows has to bring it back and the result
  // cannot come from a rock that never moved.
  dropAt(kRock, {-200, -150});
  dropAt(kRock, GK1074::kHome + c.offset);
  if (c.snapsHome)
    EXPECT_EQ(at(kRock), GK1074::kHome);
  else
    EXPECT_EQ(at(kRock), GK1074::kHome + c.offset) << "a rock away from home stays put";
  actor.tap(kTap);
  EXPECT_EQ(successes(), c.snapsHome ? 0 : 1);
  EXPECT_EQ(shown(kMark), !c.snapsHome);
}

INSTANTIATE_TEST_SUITE_P(Drops, Level1074SpotTest,
                         testing::Values(SpotCase{"OnTheSpot", {0, 0}, true},
                                         SpotCase{"JustInsideRight", {9.9f, 0}, true},
                                         SpotCase{"JustInsideCorner", {-9.9f, 9.9f}, true},
                                         SpotCase{"ExactlyTenRight", {10, 0}, false},
                                         SpotCase{"ExactlyTenLeft", {-10, 0}, false},
                                         SpotCase{"ExactlyTenUp", {0, 10}, false},
                                         SpotCase{"ExactlyTenDown", {0, -10}, false}),
                         [](const testing::TestParamInfo<SpotCase>& info) {
                           return info.param.name;
                         });

TEST_F(Level1074Test, RockPutBackMakesTheTapDoNothingAgain) {
  load(1074);
  dropAt(kRock, {150, 100});
  // 5, -5 is within the limit, so the rock snaps home and the earlier move away no longer counts.
  // The last drop shows that the rock can free the hose again.
  dropAt(kRock, GK1074::kHome + vm::Vec2{5, -5});
  actor.tap(kTap);
  EXPECT_EQ(successes(), 0);
  dropAt(kRock, {150, 100});
  actor.tap(kTap);
  EXPECT_EQ(successes(), 1);
}

}  // namespace
}  // namespace leveltest
