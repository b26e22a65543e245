// The demo over a range: order, the pass dialog, missing levels; every level on its own is in
// SolverDemoTest.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>

#include "autoplay/Demo.h"
#include "autoplay/Solver.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "support/GameBoot.h"
#include "velmora/App.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"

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

// A range ending at 2^31-1 used to wrap its loop and fill the memory.
TEST(DemoFlow, RangesAreBoundedByTheCatalogue) {
  autoplay::DemoOptions wide;
  wide.firstLevel = 1001;
  wide.lastLevel = std::numeric_limits<int>::max();
  std::vector<int> ids = autoplay::demoLevels(wide);
  EXPECT_EQ(ids.size(), 80u + autoplay::kMissingListed);
  EXPECT_EQ(autoplay::checkDemoRange(wide), "");
  autoplay::DemoOptions beyond;
  beyond.firstLevel = 5000;
  beyond.lastLevel = std::numeric_limits<int>::max();
  EXPECT_TRUE(autoplay::demoLevels(beyond).empty());
  EXPECT_NE(autoplay::checkDemoRange(beyond).find("outside the catalogue (1001-1080)"),
            std::string::npos);
  autoplay::DemoOptions before;
  before.firstLevel = 1;
  before.lastLevel = 1000;
  EXPECT_NE(autoplay::checkDemoRange(before), "");
  EXPECT_FALSE(autoplay::prepareDemo(beyond));
}

// A copy of the shipped resources (links, not files) with one more level template, so a demo
// can meet a level that is built but has no solver without touching the real tree.
class ResourcesWithExtraLevel {
 public:
  ResourcesWithExtraLevel(const fs::path& root, int id) : root_(root) {
    fs::path source = vm::Settings::instance().get("resource-dir");
    fs::path added = fs::path("prefab/scene/gk") / ("GK" + std::to_string(id) + ".json");
    linkAllBut(source, root_, added);
    fs::copy_file(source / "prefab/scene/gk/GK1001.json", root_ / added);
  }
  ~ResourcesWithExtraLevel() {
    std::error_code ec;
    fs::remove_all(root_, ec);  // removes the links, never what they point at
  }
  std::string dir() const { return root_.string(); }

 private:
  // Links every entry of `from` into `to`, except the folders on the way to `keep`, which are
  // made real and filled the same way one level down.
  static void linkAllBut(const fs::path& from, const fs::path& to, const fs::path& keep) {
    fs::create_directories(to);
    std::string step = keep.begin()->string();
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
      std::string name = e.path().filename().string();
      bool onTheWay = name == step && std::next(keep.begin()) != keep.end();
      if (onTheWay)
        linkAllBut(e.path(), to / name, keep.lexically_relative(step));
      else
        fs::create_symlink(e.path(), to / name);
    }
  }
  fs::path root_;
};

TEST(DemoFlow, ALevelWithATemplateButNoSolverFailsTheDemo) {
  vm::Settings::instance().reset();
  int id = 0;
  {
    ConfigManager config;
    ASSERT_TRUE(config.initData());
    for (const GkVo& vo : config.gkVoAry)
      if (!vm::Templates::exists("prefab/scene/gk/GK" + std::to_string(vo.id)) &&
          !autoplay::Solvers::find(vo.id)) {
        id = vo.id;
        break;
      }
  }
  if (!id) GTEST_SKIP() << "every catalogue level is built";
  ResourcesWithExtraLevel resources(
      fs::temp_directory_path() / ("velmora-resources-" + std::to_string(::getpid())), id);

  vmtest::GameBootOptions options;
  options.settings = {{"resource-dir", resources.dir()}};
  vmtest::GameBoot boot(options);
  vm::Templates::clearCache();
  autoplay::DemoOptions demo;
  demo.firstLevel = demo.lastLevel = id;
  vm::Settings::instance().set("data-dir", boot.dataDir());
  vm::Settings::instance().set("resource-dir", resources.dir());
  GameManager::ResetForTests();
  ASSERT_TRUE(autoplay::writeDemoSave(demo));
  ASSERT_TRUE(boot.start());
  testing::internal::CaptureStdout();
  int code = autoplay::playDemo(demo);
  std::string output = testing::internal::GetCapturedStdout();
  boot.shutdown();
  vm::Templates::clearCache();
  vm::Settings::instance().reset();
  EXPECT_EQ(code, vm::App::kExitFailed) << output;
  EXPECT_NE(output.find(std::to_string(id) + " failed in 0 frames: no solver"), std::string::npos)
      << output;
}

}  // namespace
