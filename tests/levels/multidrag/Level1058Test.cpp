// Level 1058: two birds, two nests. Either bird snaps into either nest within [-10, +10] (the
// nest's dashed bird lights while a held bird is that close) and pops as it lands; two
// different birds snapped solve; the reset puts both back and forgets them.
#include <ostream>
#include <string>

#include "levels/multidrag/GK1058.h"
#include "levels/multidrag/MultidragFixture.h"

namespace leveltest {
namespace {

// Drops two birds at chosen offsets from two nests and checks where each comes to rest, which
// pictures light and how many successes are reported. Every test loads the level itself, so no
// progress carries over between them. Most place a bird with dropAt, which hits a boundary
// exactly; the lit-ring and lift tests press and move the finger instead, because they look at a
// bird while it is held. Expected positions and timings come from the constants in GK1058.
const std::string kBird[] = {"field:GK1058.tranAry[0]", "field:GK1058.tranAry[1]"};
const std::string kReset = "field:GK1058.btn_reset";
const std::string kMark = "field:GK1058.img_cuo";

class Level1058Test : public MultidragFixture {};

// One drop: the bird is released at slot + offset, and snaps says whether it must end exactly on
// slot or stay where it was released.
struct SlotCase {
  const char* name;
  int bird;
  vm::Vec2 slot;
  vm::Vec2 offset;
  bool snaps;
};
// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class Level1058SlotTest : public Level1058Test, public testing::WithParamInterface<SlotCase> {};

TEST_P(Level1058SlotTest, EitherBirdSnapsIntoEitherNestWithinInclusive10) {
  const SlotCase& c = GetParam();
  load(1058);
  vm::Vec2 dropped = c.slot + c.offset;
  dropAt(kBird[c.bird], dropped);
  EXPECT_EQ(at(kBird[c.bird]), c.snaps ? c.slot : dropped);
  EXPECT_EQ(successes(), 0) << "one bird is not enough";
}

constexpr vm::Vec2 A = GK1058::kSlotA, B = GK1058::kSlotB;
// The (10, 10) corners lie about 14.1 units from the nest yet must snap, so the limit holds per
// axis and is not a radius. The 10.5 cases move one axis just past it.
INSTANTIATE_TEST_SUITE_P(Drops, Level1058SlotTest,
                         testing::Values(SlotCase{"FirstInAExactly", 0, A, {0, 0}, true},
                                         SlotCase{"FirstInAUpperEdges", 0, A, {10, 10}, true},
                                         SlotCase{"FirstInALowerEdges", 0, A, {-10, -10}, true},
                                         SlotCase{"FirstPastARight", 0, A, {10.5f, 0}, false},
                                         SlotCase{"FirstBelowA", 0, A, {0, -10.5f}, false},
                                         SlotCase{"SecondInBEdges", 1, B, {-10, 10}, true},
                                         SlotCase{"SecondPastBLeft", 1, B, {-10.5f, 0}, false},
                                         SlotCase{"SecondAboveB", 1, B, {0, 10.5f}, false},
                                         SlotCase{"FirstInB", 0, B, {10, -10}, true},
                                         SlotCase{"SecondInA", 1, A, {-10, 10}, true}),
                         [](const testing::TestParamInfo<SlotCase>& info) {
                           // GoogleTest needs these names to be unique and free of spaces and
                           // punctuation.
                           return info.param.name;
                         });

TEST_F(Level1058Test, TwoDifferentBirdsSnappedSolveInEitherOrder) {
  load(1058);
  EXPECT_FALSE(shown(kMark));
  dropAt(kBird[1], B + vm::Vec2{3, -4});
  EXPECT_EQ(successes(), 0);
  dropAt(kBird[0], A + vm::Vec2{-6, 2});
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(shown(kMark));
  EXPECT_EQ(at(kBird[0]), A);
  EXPECT_EQ(at(kBird[1]), B);
}

TEST_F(Level1058Test, OneBirdCountsOnceEvenInBothNests) {
  load(1058);
  dropAt(kBird[0], A);
  dropAt(kBird[0], B);
  dropAt(kBird[0], {0, -200});
  EXPECT_EQ(successes(), 0);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(at(kBird[0]), (vm::Vec2{0, -200})) << "released outside both nests it stays put";
  dropAt(kBird[0], A);
  EXPECT_EQ(successes(), 0);
  dropAt(kBird[1], B);
  EXPECT_EQ(successes(), 1);
}

// What counts is that a bird has snapped once, not that it is still in a nest at the end.
TEST_F(Level1058Test, BirdTakenOutOfItsNestStillCounts) {
  load(1058);
  dropAt(kBird[0], A);
  dropAt(kBird[0], {-250, -300});
  dropAt(kBird[1], B);
  EXPECT_EQ(successes(), 1);
}

TEST_F(Level1058Test, ResetBringsBothBirdsHomeAndForgetsThem) {
  load(1058);
  // Read before the first drop, since these are the positions the reset has to restore.
  vm::Vec2 home[] = {node(kBird[0])->worldPosition(), node(kBird[1])->worldPosition()};
  dropAt(kBird[0], A);
  dropAt(kBird[1], {0, 0});
  actor.tap(kReset);
  EXPECT_EQ(node(kBird[0])->worldPosition(), home[0]);
  EXPECT_EQ(node(kBird[1])->worldPosition(), home[1]);
  // The count starts again: the second bird alone does not solve, the first must come back.
  dropAt(kBird[1], B);
  // Had the reset kept the first bird's snap, this drop would already make it 1.
  EXPECT_EQ(successes(), 0);
  dropAt(kBird[0], A);
  EXPECT_EQ(successes(), 1);
}

TEST_F(Level1058Test, TheNestsDashedBirdLightsWhileTheHeldBirdIsRightOverIt) {
  load(1058);
  auto lit = [&](const char* ring) {
    return sprite(std::string("@") + ring) == "img/res/gk/1058/ring_on";
  };
  // The finger goes where the bird, riding kLift pixels above it, lies `off` units from A.
  auto holdOverA = [&](vm::Vec2 off) {
    // Aiming the finger kLift lower cancels the lift, so the bird itself ends up at A + off.
    actor.move(screenAt(A + off) - vm::Vec2{0, GK1058::kLift});
  };
  actor.press(kBird[0]);
  actor.move(actor.point(kBird[0]) + vm::Vec2{30, 30});
  EXPECT_FALSE(lit("ring_a") || lit("ring_b"));
  holdOverA({0, 0});
  EXPECT_TRUE(lit("ring_a"));
  EXPECT_FALSE(lit("ring_b"));
  holdOverA({9.0f, -9.0f});
  EXPECT_TRUE(lit("ring_a")) << "still inside the snap box";
  holdOverA({14, 0});
  EXPECT_FALSE(lit("ring_a")) << "a release here would not snap";
  // Lights the ring again first, so that its going dark below can only come from the release.
  holdOverA({2, 2});
  ASSERT_TRUE(lit("ring_a"));
  actor.release();
  EXPECT_FALSE(lit("ring_a")) << "nothing is held any more";
  EXPECT_EQ(at(kBird[0]), A);
}

TEST_F(Level1058Test, ABirdThatSnapsInPopsAndTheOneAlreadyThereDoesNot) {
  load(1058);
  dropAt(kBird[0], A + vm::Vec2{4, 4});
  EXPECT_GT(node(kBird[0])->localScale().x, 1.1f);
  actor.wait(GK1058::kLandSeconds + 0.1f);
  EXPECT_FLOAT_EQ(node(kBird[0])->localScale().x, 1);
  // Read without a wait, the scales would show a pop started again by this release.
  dropAt(kBird[1], {0, -200});  // every release re-checks both birds
  EXPECT_FLOAT_EQ(node(kBird[0])->localScale().x, 1);
  EXPECT_FLOAT_EQ(node(kBird[1])->localScale().x, 1);
}

TEST_F(Level1058Test, HeldBirdRides100PixelsAboveTheFinger) {
  load(1058);
  vm::Vec2 finger = screenAt({0, -150});
  actor.press(kBird[0]);
  actor.move(actor.point(kBird[0]) + vm::Vec2{30, 30});
  actor.move(finger);
  // Taken while the bird is still held, because the lift is measured against the finger.
  vm::Vec2 bird = node(kBird[0])->worldPosition();
  EXPECT_FLOAT_EQ(bird.x, finger.x);
  EXPECT_FLOAT_EQ(bird.y, finger.y + GK1058::kLift);
  actor.release();
}

}  // namespace
}  // namespace leveltest
