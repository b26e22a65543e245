// Saves, the progress reset and the start-up check all find the data folder by one rule.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "support/VelmoraRun.h"

namespace fs = std::filesystem;

namespace {

class DataFolderFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmora-folder-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directories(dir + "/cwd");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir + "/" + name) << text;
  }
  std::string dir;
};

TEST_F(DataFolderFlow, ARelativeXdgDataHomeIsIgnoredBySavesAndTheProgressReset) {
  std::string env =
      std::string(vmtest::kHeadlessEnv) + " HOME=" + dir + "/home XDG_DATA_HOME=relative/xdg";
  // Consent and a save.
  write("cwd/s.txt", "wait 0.5\ntap @btn_ok\nwait 0.2\n");
  vmtest::Outcome played = vmtest::velmora(dir + "/cwd", "--headless --script s.txt", env);
  ASSERT_EQ(played.status, 0) << played.output;
  std::string folder = dir + "/home/.local/share/velmora";
  EXPECT_TRUE(fs::exists(folder + "/gamejm.json"));
  EXPECT_FALSE(fs::exists(dir + "/cwd/relative")) << "progress must not follow the current folder";
  EXPECT_FALSE(fs::exists(dir + "/cwd/velmora-data"));

  write("cwd/yes.txt", "y\n");
  vmtest::Outcome reset = vmtest::velmora(dir + "/cwd", "--reset-progress < yes.txt", env);
  EXPECT_EQ(reset.status, 0) << reset.output;
  EXPECT_NE(reset.output.find("saved progress in " + folder), std::string::npos) << reset.output;
  EXPECT_FALSE(fs::exists(folder + "/gamejm.json")) << "moved aside";
}

TEST_F(DataFolderFlow, AFolderThatCannotBeMadeStopsTheStartWithItsName) {
  write("cwd/blocker", "a file, not a folder");
  write("cwd/s.txt", "frames 1\n");
  vmtest::Outcome run =
      vmtest::velmora(dir + "/cwd", "--headless --script s.txt --data-dir blocker/data");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot create the data folder " + dir + "/cwd/blocker/data"),
            std::string::npos)
      << run.output;
}

}  // namespace
