// Every spinner level solved by its solver through the real game, as `velmora --demo` plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "autoplay/Demo.h"
#include "core/GameManager.h"
#include "support/GameBoot.h"
#include "velmora/App.h"
#include "velmora/Settings.h"

namespace {

class SpinnerLevelDemo : public testing::TestWithParam<int> {};

TEST_P(SpinnerLevelDemo, SolverPassesTheLevelThroughTheGame) {
  vmtest::GameBoot boot;
  int id = GetParam();
  vm::DemoOptions options;
  options.firstLevel = id;
  options.lastLevel = id;
  options.screenshotDir = boot.dataDir() + "/shots";
  vm::Settings::instance().reset();
  vm::Settings::instance().set("data-dir", boot.dataDir());
  GameManager::ResetForTests();
  ASSERT_TRUE(autoplay::writeDemoSave(options));
  ASSERT_TRUE(boot.start());
  testing::internal::CaptureStdout();
  int code = autoplay::playDemo(options);
  std::string output = testing::internal::GetCapturedStdout();

  EXPECT_EQ(code, vm::App::kExitOk) << output;
  EXPECT_NE(output.find(std::to_string(id) + " passed in "), std::string::npos) << output;
  for (const char* moment : {"before", "after", "pass"})
    EXPECT_TRUE(std::filesystem::exists(autoplay::demoShotPath(options.screenshotDir, id, moment)))
        << moment;
  EXPECT_EQ(GameManager::Instance().maxSuccGK, GameManager::Instance().curGk - 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpinnerLevelDemo,
                         testing::Values(1003, 1005, 1028, 1029, 1035, 1054, 1071, 1073, 1076,
                                         1077),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
