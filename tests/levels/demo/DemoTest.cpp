// The demo over a range: order, the pass dialog, missing levels; every level on its own is in
// SolverDemoTest.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "autoplay/Demo.h"
#include "autoplay/Solver.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "levels/support/ResourceOverlay.h"
#include "support/GameBoot.h"
#include "velmora/App.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"

namespace {

namespace fs = std::filesystem;

// The exit code and the captured standard output of one demo run.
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
  // Settings are shared by the whole process, so leftovers from an earlier test go first. The data
  // folder is set before the save is written, so the save lands where the booted game reads it.
  vm::Settings::instance().reset();
  vm::Settings::instance().set("data-dir", boot.dataDir());
  GameManager::ResetForTests();
  // This function returns a value, so ASSERT_ macros cannot be used in it; a failure here is
  // recorded and the run goes on.
  EXPECT_TRUE(autoplay::writeDemoSave(options));
  EXPECT_TRUE(boot.start());
  DemoRun run;
  // Capture starts only after the boot, so the output holds what the demo prints and not the
  // startup.
  testing::internal::CaptureStdout();
  run.code = autoplay::playDemo(options);
  run.output = testing::internal::GetCapturedStdout();
  return run;
}

TEST(DemoFlow, PlaysARangeInOrderThroughThePassDialog) {
  vmtest::GameBoot boot;
  DemoRun run = playDemo(boot, 1001, 1004);
  EXPECT_EQ(run.code, vm::App::kExitOk) << run.output;
  size_t first = run.output.find("1001 passed in ");
  size_t fourth = run.output.find("1004 passed in ");
  // Both lines must be found before their positions are compared, since npos is the largest size_t
  // and would make the order check meaningless.
  ASSERT_NE(first, std::string::npos) << run.output;
  ASSERT_NE(fourth, std::string::npos) << run.output;
  EXPECT_LT(first, fourth);
}

// The shipped catalogue's first and last ids and its size.
struct Catalogue {
  int first = 0, last = 0;
  size_t size = 0;
};
// Reads the ids by position, front and back, and gives all zeros for an empty catalogue. It also
// leaves the settings reset.
Catalogue shippedCatalogue() {
  vm::Settings::instance().reset();
  ConfigManager config;
  EXPECT_TRUE(config.initData());
  if (config.gkVoAry.empty()) return {};
  return {config.gkVoAry.front().id, config.gkVoAry.back().id, config.gkVoAry.size()};
}

TEST(DemoFlow, LevelsWithoutTemplateOrCatalogueEntryAreMissingAndFailTheRun) {
  Catalogue shipped = shippedCatalogue();
  int last = shipped.last, beyond = last + 1;
  autoplay::DemoOptions options;
  options.firstLevel = last;
  options.lastLevel = last + 2;
  // An explicit range keeps ids past the end: with a last id of 1080 the list is 1080, 1081, 1082.
  // They are reported as missing later, not dropped here.
  EXPECT_EQ(autoplay::demoLevels(options), (std::vector<int>{last, last + 1, last + 2}));
  autoplay::DemoOptions all;
  // With no range set, the list is the whole catalogue.
  EXPECT_EQ(autoplay::demoLevels(all).size(), shipped.size);

  vmtest::GameBoot boot;
  // One real level and one absent id: the absent one alone is enough to turn the exit code into a
  // failure.
  DemoRun run = playDemo(boot, last, beyond);
  EXPECT_EQ(run.code, vm::App::kExitFailed) << run.output;
  EXPECT_NE(run.output.find(std::to_string(beyond) + " missing in 0 frames: not in the catalogue"),
            std::string::npos)
      << run.output;
  // A missing level is worded differently from a failed one, and the real level must not have
  // failed either.
  EXPECT_EQ(run.output.find(" failed in "), std::string::npos) << run.output;
}

// A range ending at 2^31-1 used to wrap its loop and fill the memory.
TEST(DemoFlow, RangesAreBoundedByTheCatalogue) {
  Catalogue shipped = shippedCatalogue();
  autoplay::DemoOptions wide;
  wide.firstLevel = shipped.first;
  wide.lastLevel = std::numeric_limits<int>::max();
  std::vector<int> ids = autoplay::demoLevels(wide);
  // The upper end is cut to a fixed number of ids past the catalogue, kMissingListed, however
  // large the requested last level is.
  EXPECT_EQ(ids.size(), shipped.size + autoplay::kMissingListed);
  // An empty string means the range is accepted; otherwise the text is the reason for refusing it.
  EXPECT_EQ(autoplay::checkDemoRange(wide), "");
  autoplay::DemoOptions beyond;
  beyond.firstLevel = 5000;
  beyond.lastLevel = std::numeric_limits<int>::max();
  EXPECT_TRUE(autoplay::demoLevels(beyond).empty());
  std::string span = std::to_string(shipped.first) + "-" + std::to_string(shipped.last);
  EXPECT_NE(autoplay::checkDemoRange(beyond).find("outside the catalogue (" + span + ")"),
            std::string::npos);
  // A range that ends just below the first id has no level in common with the catalogue and is
  // refused too.
  autoplay::DemoOptions before;
  before.firstLevel = 1;
  before.lastLevel = shipped.first - 1;
  EXPECT_NE(autoplay::checkDemoRange(before), "");
  EXPECT_FALSE(autoplay::prepareDemo(beyond));
}

TEST(DemoFlow, ALevelWithATemplateButNoSolverFailsTheDemo) {
  vm::Settings::instance().reset();
  // Stays 0 when no suitable level turns up, which skips the test below.
  int id = 0;
  {
    ConfigManager config;
    ASSERT_TRUE(config.initData());
    // Takes the first level with neither template nor solver, so the template supplied below is
    // the only thing added and the solver is still lacking.
    for (const GkVo& vo : config.gkVoAry)
      if (!vm::Templates::exists("prefab/scene/gk/GK" + std::to_string(vo.id)) &&
          !autoplay::Solvers::find(vo.id)) {
        id = vo.id;
        break;
      }
  }
  if (!id) GTEST_SKIP() << "every catalogue level is built";
  // Level 1001's template under the id of a level that is not built.
  std::ifstream model(leveltest::ResourceOverlay::shipped() / "prefab/scene/gk/GK1001.json");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(model)), std::istreambuf_iterator<char>());
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files.
  leveltest::ResourceOverlay resources(
      fs::temp_directory_path() / ("velmora-resources-" + std::to_string(::getpid())),
      {{"prefab/scene/gk/GK" + std::to_string(id) + ".json", text}});

  vmtest::GameBootOptions options;
  options.settings = {{"resource-dir", resources.dir()}};
  vmtest::GameBoot boot(options);
  // Drops templates cached by earlier tests, so lookups go to the overlay folder.
  vm::Templates::clearCache();
  autoplay::DemoOptions demo;
  demo.firstLevel = demo.lastLevel = id;
  vm::Settings::instance().set("data-dir", boot.dataDir());
  // Set here as well as in the boot options, because the save is written before boot.start().
  vm::Settings::instance().set("resource-dir", resources.dir());
  GameManager::ResetForTests();
  ASSERT_TRUE(autoplay::writeDemoSave(demo));
  ASSERT_TRUE(boot.start());
  testing::internal::CaptureStdout();
  int code = autoplay::playDemo(demo);
  std::string output = testing::internal::GetCapturedStdout();
  // The game is shut down before the cache and settings are cleared, so later tests inherit
  // neither the borrowed template nor the overlay path.
  boot.shutdown();
  vm::Templates::clearCache();
  vm::Settings::instance().reset();
  EXPECT_EQ(code, vm::App::kExitFailed) << output;
  // Zero frames shows that the lack of a solver is noticed before any play.
  EXPECT_NE(output.find(std::to_string(id) + " failed in 0 frames: no solver"), std::string::npos)
      << output;
}

}  // namespace
