// Level 1072: the bowl dropped strictly inside the kittens' mat sends them running and lets
// the baby sleep; a drop anywhere else puts the scene back as it started; once solved the
// bowl no longer moves.
#include <ostream>
#include <string>

#include "levels/multidrag/GK1072.h"
#include "levels/multidrag/MultidragFixture.h"

namespace leveltest {
namespace {

// Takes the bowl of level 1072 through right and wrong drops and checks the scene after each one.
// A drop on the mat changes mother and baby at once and starts the kittens, but the success comes
// only when their run has ended, so position and mood are checked before the wait and the count
// after it. A wrong drop returns the bowl to the table and leaves the level playable.
const std::string kBowl = "field:GK1072.img_fa";
const std::string kMark = "field:GK1072.img_cuo";
const std::string kKitten[] = {"field:GK1072.img_c1", "field:GK1072.img_c2", "field:GK1072.img_c3"};

class Level1072Test : public MultidragFixture {
 protected:
  // Mother at ease and baby asleep (true), or mother upset and baby crying (false).
  void expectAtEase(bool atEase) {
    // Each figure has two pictures, and exactly one of them must be visible. The numbering does
    // not run in parallel: the calm mother is img_mm, while the sleeping baby is img_bb2.
    EXPECT_EQ(shown("field:GK1072.img_mm"), atEase);
    EXPECT_EQ(shown("field:GK1072.img_bb2"), atEase);
    EXPECT_EQ(shown("field:GK1072.img_mm2"), !atEase);
    EXPECT_EQ(shown("field:GK1072.img_bb"), !atEase);
  }
};

TEST_F(Level1072Test, StartsWithTheBowlOnTheTableAndTheBabyCrying) {
  load(1072);
  EXPECT_EQ(at(kBowl), GK1072::kTable);
  expectAtEase(false);
  EXPECT_FALSE(shown(kMark));
}

// The drops are scene positions, not offsets. The mat spans 60 to 300 in x and -314 to -74 in y
// with its edges excluded, so x = 60.5 is on it and x = 60 is not.
struct MatCase {
  const char* name;
  vm::Vec2 drop;
  bool onMat;
};
void PrintTo(const MatCase& c, std::ostream* os) { *os << c.name; }

class Level1072MatTest : public Level1072Test, public testing::WithParamInterface<MatCase> {};

TEST_P(Level1072MatTest, OnlyADropStrictlyInsideTheMatSetsTheKittensOff) {
  const MatCase& c = GetParam();
  load(1072);
  dropAt(kBowl, c.drop);
  // The bowl never stays where it was released in these cases: it goes to the fixed place on the
  // mat or back to the table.
  EXPECT_EQ(at(kBowl), c.onMat ? GK1072::kMat : GK1072::kTable);
  expectAtEase(c.onMat);
  EXPECT_EQ(successes(), 0) << "the kittens have not arrived yet";
}

INSTANTIATE_TEST_SUITE_P(Drops, Level1072MatTest,
                         testing::Values(MatCase{"Middle", {180, -194}, true},
                                         MatCase{"JustInsideLeft", {60.5f, -194}, true},
                                         MatCase{"LeftEdge", {60, -194}, false},
                                         MatCase{"JustInsideLowRight", {299.5f, -313.5f}, true},
                                         MatCase{"RightEdge", {300, -194}, false},
                                         MatCase{"TopEdge", {180, -74}, false},
                                         MatCase{"JustBelowTop", {180, -74.5f}, true},
                                         MatCase{"BottomEdge", {180, -314}, false},
                                         MatCase{"OnTheCrib", {-40, -30}, false}),
                         [](const testing::TestParamInfo<MatCase>& info) {
                           return info.param.name;
                         });

TEST_F(Level1072Test, KittensRunToTheBowlAndTheLastOneToArriveSolves) {
  load(1072);
  actor.drag(kBowl, "@img_dian", 0.4f);
  actor.wait(GK1072::kRunSeconds - 0.1f);
  EXPECT_EQ(successes(), 0);
  EXPECT_FALSE(shown(kMark));
  // The two waits add up to 0.05 s more than the run, so the success is caught between 0.1 s
  // before its end and just after it.
  actor.wait(0.15f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(at(kKitten[i]), GK1072::kKittensTo[i]) << i;
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(shown(kMark));
}

TEST_F(Level1072Test, AWrongDropPutsTheBowlBackOnTheTable) {
  load(1072);
  actor.drag(kBowl, screenAt({0, -400}), 0.4f);
  EXPECT_EQ(at(kBowl), GK1072::kTable);
  expectAtEase(false);
  // The bowl can still be brought to the mat afterwards.
  actor.drag(kBowl, "@img_dian", 0.4f);
  EXPECT_EQ(at(kBowl), GK1072::kMat);
}

TEST_F(Level1072Test, OnceSolvedTheBowlNoLongerMovesAndNothingIsUndone) {
  load(1072);
  dropAt(kBowl, {180, -194});
  // The lock starts with the drop on the mat, not with the success: the kittens are still running
  // when this drag begins.
  actor.drag(kBowl, screenAt({-200, 300}), 0.4f);
  EXPECT_EQ(at(kBowl), GK1072::kMat) << "no following after the solve";
  // Unlike the drag, dropAt does move the locked bowl, so this isolates the release. A release
  // that was still handled would send the bowl to the table, as this spot is off the mat.
  dropAt(kBowl, {-200, 300});
  EXPECT_EQ(at(kBowl), (vm::Vec2{-200, 300})) << "a release is ignored: nothing snaps back";
  expectAtEase(true);
  actor.wait(GK1072::kRunSeconds);
  EXPECT_EQ(successes(), 1);
}

}  // namespace
}  // namespace leveltest
