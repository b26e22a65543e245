// Every keypad level solved by its solver through the real game, as `velmora --demo` plays it:
// login, level screen, the solver's taps and drags, the pass dialog.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/Demo.h"
#include "core/GameManager.h"
#include "support/GameBoot.h"
#include "velmora/App.h"
#include "velmora/Settings.h"

namespace {

class KeypadLevelDemo : public testing::TestWithParam<int> {};

TEST_P(KeypadLevelDemo, SolverPassesTheLevelThroughTheGame) {
  int id = GetParam();
  vmtest::GameBoot boot;
  vm::DemoOptions options;
  options.firstLevel = id;
  options.lastLevel = id;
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
  EXPECT_EQ(GameManager::Instance().maxSuccGK, GameManager::Instance().curGk - 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, KeypadLevelDemo,
                         testing::Values(1006, 1014, 1016, 1017, 1030, 1040, 1053, 1064, 1066, 1067,
                                         1068, 1069, 1070),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
