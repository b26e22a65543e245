// The velmora executable runs the game: it builds the main scene, fills the dump with the
// game's parts, and refuses to start on an unusable level catalogue.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "flows/game/GameFlow.h"
#include "support/GameBoot.h"
#include "support/TempFolder.h"
#include "support/VelmoraRun.h"

namespace fs = std::filesystem;

namespace {

using vmtest::Outcome;
using vmtest::velmora;

// Runs the velmora program with different command lines and judges it by exit status, printed text
// and the files it leaves; one test boots the game through GameBoot instead. A test first writes
// its scripts and resources into its own scratch folder, then names them by relative paths such as
// s.txt and data. Runs within a test that use the same data folder build on each other's save, so
// their order matters. The statuses expected here are 0 for success, 1 for a failed start or
// report, 2 for a bad level number and 3 for no display.
class StartUpFlow : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running; with an empty dir, write would build
  // paths from the file system's root, such as /s.txt.
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  void write(const std::string& name, const std::string& text) {
    // An ofstream does not create folders, so a name like res/config/gk.json needs res/config made
    // first.
    fs::create_directories(fs::path(dir + "/" + name).parent_path());
    std::ofstream(dir + "/" + name) << text;
  }
  // Must stay declared before dir: members are initialised in declaration order, and dir takes its
  // path from this one.
  vmtest::TempFolder folder_{"velmora-start"};
  const std::string dir = folder_.path();
};

TEST_F(StartUpFlow, TheExecutableRunsTheGameAndItsDump) {
  // The expectations sit in the script itself, so the exit status reports whether they held. Both
  // buttons are active because the consent dialog lies over the login screen.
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
  // Each case breaks at a different step: no file, text cut off in mid-list, an id of the wrong
  // type, and a well-formed list with nothing in it.
  for (Case c :
       {Case{"missing", nullptr, "missing"}, Case{"not JSON", "[{\"id\": 1001,", "config/gk"},
        Case{"wrong shape", "[{\"id\": \"x\"}]", "config/gk"},
        Case{"empty", "[]", "holds no levels"}}) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    // Clears the previous case's catalogue; otherwise a leftover file could decide the result.
    fs::remove_all(dir + "/res", ec);
    fs::create_directories(dir + "/res");
    if (c.catalogue) write("res/config/gk.json", c.catalogue);
    write("s.txt", "frames 2\n");
    Outcome started =
        velmora(dir, "--headless --script s.txt --data-dir data --set resource-dir=res");
    EXPECT_EQ(started.status, 1) << started.output;
    EXPECT_NE(started.output.find("cannot start the game"), std::string::npos) << started.output;
    EXPECT_NE(started.output.find(c.message), std::string::npos) << started.output;

    // The resource check has to reject the same folder without a script or a data folder.
    Outcome checked = velmora(dir, "--check-resources --set resource-dir=res");
    EXPECT_EQ(checked.status, 1) << checked.output;
    EXPECT_NE(checked.output.find("config/gk"), std::string::npos) << checked.output;
  }
}

TEST_F(StartUpFlow, GameBootRefusesTheSameCatalogue) {
  // Valid JSON, but an object where the catalogue is a list.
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
  // The -u entries take the display variables out of the program's environment. SDL_VIDEODRIVER
  // goes too, since a value such as dummy would let SDL start without a display.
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
  // The configuration is valid XML but lists no font folder, so the lookup finds nothing and the
  // message has to name the font the game needs.
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("Noto Sans CJK SC"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(dir + "/data/gamejm.json")) << "nothing was started";
}

// Declining the privacy terms says nothing is kept: the run leaves no file behind (no time
// file, no log, no picture cache), even with the time server out of reach. Agreeing keeps them.
TEST_F(StartUpFlow, NothingIsWrittenBeforeConsent) {
  // Lists the files under data by relative path, sorted because directory order is not fixed. If
  // the folder does not exist, the error_code form yields no entries, so the list is empty.
  auto files = [&] {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir + "/data", ec))
      // The data-folder lock says only that a game runs there; it holds nothing of the player's.
      if (e.is_regular_file() && e.path().filename() != "velmora.lock")
        out.push_back(fs::relative(e.path(), dir + "/data").string());
    std::sort(out.begin(), out.end());
    return out;
  };
  // The screenshot makes the run draw its pictures before declining, so a picture cache written
  // too early would show up in the list.
  write("decline.txt", "frames 30\nscreenshot shot.png\ntap @btn_cancel\n");
  Outcome declined = velmora(
      dir, "--headless --script decline.txt --data-dir data --time-server http://127.0.0.1:9");
  EXPECT_EQ(declined.status, 0) << declined.output;
  EXPECT_EQ(files(), std::vector<std::string>{}) << declined.output;

  write("agree.txt", "frames 30\ntap @btn_ok\ntap @btn_start\nwait 1\nscreenshot shot.png\n");
  Outcome agreed = velmora(
      dir, "--headless --script agree.txt --data-dir data --time-server http://127.0.0.1:9");
  EXPECT_EQ(agreed.status, 0) << agreed.output;
  std::vector<std::string> kept = files();
  EXPECT_TRUE(std::find(kept.begin(), kept.end(), "gamejm.json") != kept.end());
  EXPECT_TRUE(std::find(kept.begin(), kept.end(), "timejm.json") != kept.end());
  EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](const std::string& f) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    return f.rfind("cache/raster/", 0) == 0;
  })) << "the picture cache is kept once the player agreed";
  EXPECT_TRUE(std::find(kept.begin(), kept.end(), "error_log.txt") == kept.end())
      << "an unreachable time server is no error";
}

TEST_F(StartUpFlow, LevelOpensALevelAtOnceAndLeavesTheSaveAlone) {
  // A player's progress: consent given, level 1 passed.
  write("first.txt",
        "wait 0.5\ntap @btn_ok\ntap @btn_start\nwait 0.5\n"
        "tap field:GK1001.btn_succ\nwait 2\n");
  // This run creates the save the later runs are compared with, so the test stops if it fails.
  ASSERT_EQ(velmora(dir, "--headless --script first.txt --data-dir data").status, 0);
  // Reads the raw file so that a change of a single byte shows. A missing file reads as an empty
  // string, and two of those would compare equal, hence the check that the save is not empty.
  auto bytes = [&](const std::string& name) {
    std::ifstream in(dir + "/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string game = bytes("gamejm.json"), time = bytes("timejm.json");
  ASSERT_FALSE(game.empty());

  // Both name the same level, once by number and once by id: 5 + 1000 = 1005.
  for (const char* level : {"5", "1005"}) {
    SCOPED_TRACE(level);
    // The script also skips the level, so the run makes progress that could have reached the save.
    write("level.txt",
          "frames 5\nexpect dump /level/curGk 5\nexpect dump /level/id 1005\n"
          "expect dump /notices/0 第5关尚未解锁，仅供本次试玩\n"
          "expect dump /level/shown true\ntap @btn_tiao\nwait 0.5\ntap @btn_ok\nwait 1\n");
    Outcome run =
        velmora(dir, std::string("--headless --script level.txt --data-dir data --level ") + level);
    EXPECT_EQ(run.status, 0) << run.output;
    // The first run passed level 1 only, so 2 is the next open level and 5 lies beyond it.
    EXPECT_NE(run.output.find("this save has not reached level 5 yet (the next open level is 2)"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(bytes("gamejm.json"), game) << "a skip in that run did not reach the save";
    EXPECT_EQ(bytes("timejm.json"), time);
  }
  // Numbers no level has are bad arguments, answered with the range before anything starts.
  for (const char* level : {"0", "81", "99", "1000", "1081"}) {
    SCOPED_TRACE(level);
    Outcome bad =
        velmora(dir, std::string("--headless --script level.txt --data-dir data --level ") + level);
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find(std::string("--level ") + level +
                              ": there is no such level; the levels are 1 to 80 (or their ids "
                              "1001 to 1080)"),
              std::string::npos)
        << bad.output;
    // No mention of a scene in the output shows that the number was turned down before one was
    // built.
    EXPECT_EQ(bad.output.find("scene"), std::string::npos) << bad.output;
  }
  // A level the save has reached opens without a word.
  write("reached.txt", "frames 5\nexpect dump /level/curGk 2\nexpect dump /notices []\n");
  // Level 2 is open in the save from the first run, so neither a notice nor a warning is expected.
  Outcome reached = velmora(dir, "--headless --script reached.txt --data-dir data --level 2");
  EXPECT_EQ(reached.status, 0) << reached.output;
  EXPECT_EQ(reached.output.find("has not reached"), std::string::npos) << reached.output;
}

// A demo whose pictures or page could not be written used to end with exit 0 and say where
// they were.
TEST_F(StartUpFlow, ADemoThatCannotWriteItsReportFailsWithTheReason) {
  struct Case {
    const char* name;
    std::string setUp;  // what stands in the way, made before the run
    std::string args;
    std::string says;
    // Whether the output may still say where the screenshots are; true only when the page alone
    // fails.
    bool picturesWritten;
  };
  // An ordinary file by this name makes it impossible to create blocker/report beneath it.
  std::ofstream(dir + "/blocker") << "a file where a folder should be";
  const Case cases[] = {
      {"the folder cannot be made", "", "--report blocker/report",
       "demo: cannot create the folder blocker/report", false},
      {"a picture cannot be written", "r1/1001-after.png", "--report r1",
       "1 demo screenshots could not be written, the first r1/1001-after.png", false},
      {"the page cannot be written", "r2/index.html", "--report r2",
       "the demo report was not written: cannot write r2/index.html", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder with the picture's or page's name cannot be opened as a file for writing, so just
    // that one output fails and the rest of the report can be written.
    if (!c.setUp.empty()) fs::create_directories(dir + "/" + c.setUp);  // a folder in its place
    Outcome run = velmora(dir, "--demo --levels 1001 " + c.args);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    // Compares both ways: the line must be there when the pictures were written and absent when
    // they were not.
    EXPECT_EQ(run.output.find("screenshots are in") != std::string::npos, c.picturesWritten)
        << run.output;
  }
}

TEST_F(StartUpFlow, TheDemoReportIsAContactSheetOfTheLevelsPlayed) {
  // The range includes both ends, so two levels are played and the page has to count 2 passed.
  Outcome run = velmora(dir, "--demo --levels 1001-1002 --report report");
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream in(dir + "/report/index.html");
  std::string page((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(page.find("2 passed, 0 failed"), std::string::npos) << page.substr(0, 400);
  // Each picture is looked for in the page and on disk, since a link alone could point at nothing.
  for (const char* picture : {"1001-before.png", "1001-after.png", "1002-pass.png"}) {
    EXPECT_NE(page.find(std::string("src=\"") + picture), std::string::npos) << picture;
    EXPECT_TRUE(fs::exists(dir + "/report/" + picture)) << picture;
  }
}
