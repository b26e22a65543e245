/*
 * Writes a demo save, starts the game on it and, for the solver check, lets the demo play one
 * level and inspects what it leaves behind. Settings and the game singleton are process-wide, so
 * they are reset before the save is written, and the save must exist before the game starts.
 */
#include "levels/support/DemoBoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "autoplay/Demo.h"
#include "core/GameManager.h"
#include "levels/support/Level81.h"
#include "velmora/App.h"
#include "velmora/Settings.h"

namespace leveltest {

void bootOnDemoSave(vmtest::GameBoot& boot, int first, int last, const std::string& resourceDir) {
  autoplay::DemoOptions options;
  options.firstLevel = first;
  options.lastLevel = last;
  // The reset comes first, since it would otherwise undo the folders set below.
  vm::Settings::instance().reset();
  useResources(resourceDir);
  if (!resourceDir.empty()) boot.options().settings["resource-dir"] = resourceDir;
  vm::Settings::instance().set("data-dir", boot.dataDir());
  GameManager::ResetForTests();
  ASSERT_TRUE(autoplay::writeDemoSave(options));
  ASSERT_TRUE(boot.start());
}

void expectSolverPassesInTheGame(int id, const std::string& resourceDir) {
  vmtest::GameBoot boot;
  bootOnDemoSave(boot, id, id, resourceDir);
  autoplay::DemoOptions options;
  options.firstLevel = options.lastLevel = id;
  options.screenshotDir = boot.dataDir() + "/shots";
  testing::internal::CaptureStdout();
  int code = autoplay::playDemo(options);
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, vm::App::kExitOk) << output;
  EXPECT_NE(output.find(std::to_string(id) + " passed in "), std::string::npos) << output;
  for (const char* moment : {"before", "after", "pass"})
    EXPECT_TRUE(std::filesystem::exists(autoplay::demoShotPath(options.screenshotDir, id, moment)))
        << moment;
  // After a pass the current level is one beyond the last one solved.
  EXPECT_EQ(GameManager::Instance().maxSuccGK, GameManager::Instance().curGk - 1);
  boot.shutdown();
  // Later tests in this process get the shipped resources again.
  useResources("");
}

}  // namespace leveltest
