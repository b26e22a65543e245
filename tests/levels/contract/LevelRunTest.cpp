// How a solver's play is judged: passed on "tan_guo", failed without it or on a missing
// target, missing without a solver.
#include <gtest/gtest.h>

#include "autoplay/LevelRun.h"
#include "autoplay/Solver.h"
#include "levels/support/LevelFixture.h"

// Test-only level ids: no catalogue entry or template uses them.
AUTOPLAY_SOLVER(9911) { actor.tap("field:GK1020.btn_quan"); }
AUTOPLAY_SOLVER(9912) { actor.tap(vm::Vec2{40, 300}); }  // the floor, far from the bulb
AUTOPLAY_SOLVER(9913) { actor.tap("@no_such_node"); }

namespace leveltest {
namespace {

using Status = autoplay::LevelResult::Status;

class LevelRunTest : public LevelFixture {};

TEST_F(LevelRunTest, PassesOnTheFrameThatPostsAndShowsThatFrame) {
  load(1020);
  int shown = 0;
  autoplay::LevelResult r = autoplay::runSolver(9911, actor, 2.0f, [&] { ++shown; });
  EXPECT_EQ(r.status, Status::Passed) << r.reason;
  EXPECT_EQ(r.frames, 2);  // press, then the release that clicks
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(r.line(1020), "1020 passed in 2 frames");
}

TEST_F(LevelRunTest, FailsWithoutASuccessOrOnAMissingTarget) {
  load(1020);
  autoplay::LevelResult idle = autoplay::runSolver(9912, actor, 0.5f);
  EXPECT_EQ(idle.status, Status::Failed);
  EXPECT_EQ(idle.frames, 2 + 30);
  EXPECT_EQ(idle.line(1020), "1020 failed in 32 frames: no \"tan_guo\" after the solver played");

  autoplay::LevelResult blind = autoplay::runSolver(9913, actor, 0.5f);
  EXPECT_EQ(blind.status, Status::Failed);
  EXPECT_NE(blind.reason.find("no_such_node"), std::string::npos) << blind.reason;
  EXPECT_EQ(successes(), 0);

  autoplay::LevelResult none = autoplay::runSolver(9914, actor);
  EXPECT_EQ(none.status, Status::Missing);
  EXPECT_EQ(none.line(9914), "9914 missing in 0 frames: no solver");
}

TEST(Solvers, OneSolverPerLevel) {
  EXPECT_FALSE(autoplay::Solvers::add(9911, [](autoplay::Actor&) {}));
  for (int id : {1001, 1004, 1010, 1012, 1020}) EXPECT_NE(autoplay::Solvers::find(id), nullptr);
}

}  // namespace
}  // namespace leveltest
