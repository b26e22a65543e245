// The velmora executable runs the game: it builds the main scene, fills the dump with the
// game's parts, and refuses to start on an unusable level catalogue.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "flows/game/GameFlow.h"
#include "support/GameBoot.h"
#include "support/VelmoraRun.h"

namespace fs = std::filesystem;

namespace {

using vmtest::Outcome;
using vmtest::velmora;

class StartUpFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmora-start-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void write(const std::string& name, const std::string& text) {
    fs::create_directories(fs::path(dir + "/" + name).parent_path());
    std::ofstream(dir + "/" + name) << text;
  }
  std::string dir;
};

TEST_F(StartUpFlow, TheExecutableRunsTheGameAndItsDump) {
  write("s.txt",
        "frames 2\nexpect active @btn_start\nexpect active @btn_ok\n"
        "expect dump /game/gold 50\nexpect dump /screens/LoginView/shown true\n"
        "expect dump /screens/GameView/shown false\nexpect dump /dialogs/YinSDialog/shown true\n"
        "expect dump /level/curGk 1\nexpect dump /level/id 1001\nexpect dump /notices []\n");
  Outcome run = velmora(dir, "--headless --script s.txt --data-dir data");
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(StartUpFlow, AnUnusableCatalogueStopsTheGameWithAClearMessage) {
  struct Case {
    const char* what;
    const char* catalogue;  ///< null: no catalogue at all
    const char* message;
  };
  for (Case c :
       {Case{"missing", nullptr, "missing"}, Case{"not JSON", "[{\"id\": 1001,", "config/gk"},
        Case{"wrong shape", "[{\"id\": \"x\"}]", "config/gk"},
        Case{"empty", "[]", "holds no levels"}}) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(dir + "/res", ec);
    fs::create_directories(dir + "/res");
    if (c.catalogue) write("res/config/gk.json", c.catalogue);
    write("s.txt", "frames 2\n");
    Outcome started =
        velmora(dir, "--headless --script s.txt --data-dir data --set resource-dir=res");
    EXPECT_EQ(started.status, 1) << started.output;
    EXPECT_NE(started.output.find("cannot start the game"), std::string::npos) << started.output;
    EXPECT_NE(started.output.find(c.message), std::string::npos) << started.output;

    Outcome checked = velmora(dir, "--check-resources --set resource-dir=res");
    EXPECT_EQ(checked.status, 1) << checked.output;
    EXPECT_NE(checked.output.find("config/gk"), std::string::npos) << checked.output;
  }
}

TEST_F(StartUpFlow, GameBootRefusesTheSameCatalogue) {
  write("res/config/gk.json", "{}");
  vmtest::GameBoot game;
  game.options().settings = {{"resource-dir", dir + "/res"}};
  EXPECT_FALSE(game.start(1));
}

}  // namespace

TEST_F(StartUpFlow, TheWindowRefusesToStartWithoutADisplay) {
  // SDL would fall back to a driver that shows nothing; the game must say so and stop.
  Outcome run = velmora(dir, "--data-dir data",
                        "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(run.status, 3) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
}

TEST_F(StartUpFlow, TheGameRefusesToStartWithoutItsFont) {
  // A fontconfig that knows no font at all: every text would be empty.
  write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  write("s.txt", "frames 2\n");
  Outcome run =
      velmora(dir, "--headless --script s.txt --data-dir data",
              "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy FONTCONFIG_FILE=" + dir + "/fonts.conf");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("Noto Sans CJK SC"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(dir + "/data/gamejm.json")) << "nothing was started";
}

TEST_F(StartUpFlow, LevelOpensALevelAtOnceAndLeavesTheSaveAlone) {
  // A player's progress: consent given, level 1 passed.
  write("first.txt",
        "wait 0.5\ntap @btn_ok\ntap @btn_start\nwait 0.5\n"
        "tap field:GK1001.btn_succ\nwait 2\n");
  ASSERT_EQ(velmora(dir, "--headless --script first.txt --data-dir data").status, 0);
  auto bytes = [&](const std::string& name) {
    std::ifstream in(dir + "/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string game = bytes("gamejm.json"), time = bytes("timejm.json");
  ASSERT_FALSE(game.empty());

  for (const char* level : {"5", "1005"}) {
    SCOPED_TRACE(level);
    write("level.txt",
          "frames 5\nexpect dump /level/curGk 5\nexpect dump /level/id 1005\n"
          "expect dump /level/shown true\ntap @btn_tiao\nwait 0.5\ntap @btn_ok\nwait 1\n");
    Outcome run =
        velmora(dir, std::string("--headless --script level.txt --data-dir data --level ") + level);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(bytes("gamejm.json"), game) << "a skip in that run did not reach the save";
    EXPECT_EQ(bytes("timejm.json"), time);
  }
  Outcome bad = velmora(dir, "--headless --script level.txt --data-dir data --level 99");
  EXPECT_EQ(bad.status, 1) << bad.output;
  EXPECT_NE(bad.output.find("--level 99"), std::string::npos) << bad.output;
}

TEST_F(StartUpFlow, TheDemoReportIsAContactSheetOfTheLevelsPlayed) {
  Outcome run = velmora(dir, "--demo --levels 1001-1002 --report report");
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(dir + "/report/index.html");
  std::string page((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(page.find("2 passed, 0 failed"), std::string::npos) << page.substr(0, 400);
  for (const char* picture : {"1001-before.png", "1001-after.png", "1002-pass.png"}) {
    EXPECT_NE(page.find(std::string("src=\"") + picture), std::string::npos) << picture;
    EXPECT_TRUE(fs::exists(dir + "/report/" + picture)) << picture;
  }
}
