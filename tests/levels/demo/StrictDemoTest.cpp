// The demo is strict: a line per level, a closing "N passed, N failed[, N missing]" line, and
// exit status 1 when any level of the range is missing, fails or runs out of time.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "autoplay/Actor.h"
#include "autoplay/Demo.h"
#include "autoplay/LevelRun.h"
#include "autoplay/Solver.h"
#include "core/ConfigManager.h"
#include "levels/support/DemoBoot.h"
#include "levels/support/LevelFixture.h"
#include "support/GameBoot.h"
#include "velmora/App.h"
#include "velmora/Template.h"

// Test-only level id: no catalogue entry or template uses it. It never finishes on its own.
AUTOPLAY_SOLVER(9921) { actor.wait(600); }

namespace leveltest {
namespace {

struct Played {
  int code = -1;
  std::string output;
  std::string lastLine;
};

Played playRange(int first, int last) {
  vmtest::GameBoot boot;
  bootOnDemoSave(boot, first, last);
  autoplay::DemoOptions options;
  options.firstLevel = first;
  options.lastLevel = last;
  Played run;
  testing::internal::CaptureStdout();
  run.code = autoplay::playDemo(options);
  run.output = testing::internal::GetCapturedStdout();
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) run.lastLine = line;
  return run;
}

bool built(int id) {
  return vm::Templates::exists("prefab/scene/gk/GK" + std::to_string(id)) &&
         autoplay::Solvers::find(id);
}

TEST(StrictDemo, ARangeOfBuiltLevelsPassesWithItsSummary) {
  Played run = playRange(1078, 1079);
  EXPECT_EQ(run.code, vm::App::kExitOk) << run.output;
  EXPECT_NE(run.output.find("1078 passed in "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("1079 passed in "), std::string::npos) << run.output;
  EXPECT_EQ(run.lastLine, "2 passed, 0 failed") << run.output;
}

TEST(StrictDemo, AMissingLevelFailsTheRunAndIsCounted) {
  ConfigManager config;
  ASSERT_TRUE(config.initData());
  int last = config.gkVoAry.back().id;  // the range ends one past the catalogue
  Played run = playRange(last - 1, last + 1);
  EXPECT_EQ(run.code, vm::App::kExitFailed) << run.output;
  EXPECT_NE(
      run.output.find(std::to_string(last + 1) + " missing in 0 frames: not in the catalogue"),
      std::string::npos)
      << run.output;
  int passed = (built(last - 1) ? 1 : 0) + (built(last) ? 1 : 0);
  EXPECT_EQ(run.lastLine, std::to_string(passed) + " passed, 0 failed, " +
                              std::to_string(3 - passed) + " missing")
      << run.output;
}

class SolverTimeLimit : public LevelFixture {};

TEST_F(SolverTimeLimit, ASolverThatRunsPastItsFramesFailsAsTimedOut) {
  load(1079);
  int start = actor.frameCount();
  actor.setFrameLimit(start + 90);
  autoplay::LevelResult r = autoplay::runSolver(9921, actor);
  actor.setFrameLimit(0);
  EXPECT_EQ(r.status, autoplay::LevelResult::Status::Failed);
  EXPECT_EQ(r.frames, 90);
  EXPECT_EQ(r.line(9921),
            "9921 failed in 90 frames: timed out after " + std::to_string(start + 90) + " frames");
  actor.frames(3);  // the limit is lifted
  EXPECT_EQ(actor.frameCount(), start + 93);
}

}  // namespace
}  // namespace leveltest
