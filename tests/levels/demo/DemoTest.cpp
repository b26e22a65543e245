// Every built tap level solved by its solver through the real game, as `velmora --demo` plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "autoplay/Demo.h"
#include "core/GameManager.h"
#include "support/GameBoot.h"
#include "velmora/App.h"
#include "velmora/Settings.h"

namespace {

namespace fs = std::filesystem;

struct DemoRun {
  int code = -1;
  std::string output;
};

// Prepares the save in the boot's data folder, starts the game on it and plays the demo.
DemoRun playDemo(vmtest::GameBoot& boot, int first, int last, const std::string& shots = "") {
  autoplay::DemoOptions options;
  options.firstLevel = first;
  options.lastLevel = last;
  options.screenshotDir = shots;
  vm::Settings::instance().reset();
  vm::Settings::instance().set("data-dir", boot.dataDir());
  GameManager::ResetForTests();
  EXPECT_TRUE(autoplay::writeDemoSave(options));
  EXPECT_TRUE(boot.start());
  DemoRun run;
  testing::internal::CaptureStdout();
  run.code = autoplay::playDemo(options);
  run.output = testing::internal::GetCapturedStdout();
  return run;
}

class TapLevelDemo : public testing::TestWithParam<int> {};

TEST_P(TapLevelDemo, SolverPassesTheLevelThroughTheGame) {
  vmtest::GameBoot boot;
  int id = GetParam();
  std::string shots = boot.dataDir() + "/shots";
  DemoRun run = playDemo(boot, id, id, shots);
  EXPECT_EQ(run.code, vm::App::kExitOk) << run.output;
  EXPECT_NE(run.output.find(std::to_string(id) + " passed in "), std::string::npos) << run.output;
  for (const char* moment : {"before", "after", "pass"})
    EXPECT_TRUE(fs::exists(autoplay::demoShotPath(shots, id, moment))) << moment;
  // The pass was recorded and the next level is current.
  EXPECT_EQ(GameManager::Instance().maxSuccGK, GameManager::Instance().curGk - 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, TapLevelDemo, testing::Values(1001, 1004, 1010, 1012, 1020),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

TEST(DemoFlow, PlaysARangeInOrderThroughThePassDialog) {
  vmtest::GameBoot boot;
  DemoRun run = playDemo(boot, 1001, 1004);
  EXPECT_EQ(run.code, vm::App::kExitOk) << run.output;
  size_t first = run.output.find("1001 passed in ");
  size_t fourth = run.output.find("1004 passed in ");
  ASSERT_NE(first, std::string::npos) << run.output;
  ASSERT_NE(fourth, std::string::npos) << run.output;
  EXPECT_LT(first, fourth);
}

TEST(DemoFlow, LevelsWithoutTemplateOrCatalogueEntryAreMissingAndFailTheRun) {
  autoplay::DemoOptions options;
  options.firstLevel = 1080;
  options.lastLevel = 1082;
  EXPECT_EQ(autoplay::demoLevels(options), (std::vector<int>{1080, 1081, 1082}));
  autoplay::DemoOptions all;
  EXPECT_EQ(autoplay::demoLevels(all).size(), 80u);

  vmtest::GameBoot boot;
  DemoRun run = playDemo(boot, 1080, 1081);
  EXPECT_EQ(run.code, vm::App::kExitFailed) << run.output;
  EXPECT_NE(run.output.find("1081 missing in 0 frames: not in the catalogue"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find(" failed in "), std::string::npos) << run.output;
}

}  // namespace
