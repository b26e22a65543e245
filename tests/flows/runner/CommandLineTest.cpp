/*
 * Runs the program's real entry point, App::main, inside the test process and checks its exit
 * code, its printed text and the settings it leaves behind. Each test passes an argument list to
 * run(), which captures both output streams into out and err for the checks that follow. Settings,
 * templates and the registered scene builder and demo outlive a call to main, so the fixture
 * clears them after each test. Several tests rely on that persistence within their own body,
 * reading settings or running again after main has returned.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "autoplay/Demo.h"
#include "velmora/App.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"

namespace fs = std::filesystem;

namespace vmtest {
namespace {

const std::string kFixtures = std::string(VELMORA_TEST_FIXTURES) + "/runner";

class CommandLineTest : public ::testing::Test {
 protected:
  // The folder is named by process id and emptied first, so leftovers from a crashed process with
  // the same id cannot leak into a test.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("velmora-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Never the user's own data folder: it is locked by whichever run has it.
    vm::Settings::instance().set("data-dir", (dir / "data").string());
  }
  // The builders and demos registered by tests capture local variables by reference, so they must
  // be dropped before another test can call them.
  void TearDown() override {
    vm::App::clearRegistrations();
    vm::Settings::instance().reset();
    vm::Templates::clearCache();
    fs::remove_all(dir);
  }
  // Runs App::main and keeps what it printed.
  int run(std::vector<std::string> args) {
    // main expects the program name in front. It is inserted before the pointers are collected,
    // since an insertion could move the strings they point into.
    args.insert(args.begin(), "velmora");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int code = vm::App::main(static_cast<int>(argv.size()), argv.data());
    // Replaced on each call: out and err describe the latest run only.
    out = ::testing::internal::GetCapturedStdout();
    err = ::testing::internal::GetCapturedStderr();
    return code;
  }
  // Each call overwrites the same s.txt, so a script is good for the next run only. The fixed name
  // is also what the failure message check looks for.
  std::string script(const std::string& text) {
    fs::path p = dir / "s.txt";
    std::ofstream(p) << text;
    return p.string();
  }

  fs::path dir;
  std::string out, err;
};

TEST_F(CommandLineTest, BadArgumentsExitWithUsageErrors) {
  // The message is a fragment to be found in the error output, so an entry may stop before the
  // part that varies, such as the list of known settings.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The cases cover both ways of giving a value, "--screen 750" and "--screen=0x1334", as well as
  // values that parse but make no sense, such as the backward range 5-2, and options that exclude
  // or require one another.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"--screen", "750"}, "--screen wants WIDTHxHEIGHT"},
      {{"--screen=0x1334"}, "--screen wants WIDTHxHEIGHT"},
      {{"--screen", "12x12"}, "--screen wants WIDTHxHEIGHT"},
      {{"--script"}, "--script needs a value"},
      {{"--headless"}, "--headless runs a script"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--demo", "--levels", "5-2"}, "--levels wants A-B"},
      {{"--demo", "--levels", "0"}, "--levels wants A-B"},
      {{"--levels", "1-3"}, "--levels goes with --demo"},
      {{"--screenshots", "x"}, "--screenshots goes with --demo"},
      {{"--demo", "--check-resources"}, "choose one of"},
      {{"--check-resources", "--script", "x.txt"}, "choose one of"},
      {{"--list-types", "--demo"}, "choose one of"},
      {{"--list-types=all"}, "--list-types takes no value"},
      {{"--time-server", "ftp://time"}, "time-server must be an http:// or https:// address"},
      {{"--privacy-url=https://"}, "privacy-url must be an http:// or https:// address"},
      {{"--save-key", "short"}, "save-key must be 16 printable ASCII characters"},
      {{"--ad-app-id", "12345"}, "ad-app-id must be 9 digits"},
      {{"--ad-unit-id", "12a"}, "ad-unit-id must be digits"},
      {{"--set", "no-such-key=1"}, "unknown setting \"no-such-key\"; the settings are "},
      {{"--set", "novalue"}, "--set wants key=value"},
      {{"--set", "Bad_Key=1"}, "--set wants key=value"},
      {{"--set", "report-server=localhost"}, "report-server must be an http://"},
      {{"--data-dir="}, "data-dir must not be empty"},
      {{"--headless", "--script", "/no/such/script.txt"},
       "cannot read the script /no/such/script.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(run(c.args), vm::App::kExitUsage);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  // Bad arguments must be turned down before the engine starts, so after all the cases it is still
  // not initialized.
  EXPECT_FALSE(vm::Engine::instance().initialized());
}

TEST_F(CommandLineTest, HelpAndVersion) {
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_NE(out.find("velmora --headless --script FILE"), std::string::npos);
  EXPECT_NE(out.find("--set KEY=VALUE"), std::string::npos);
  EXPECT_EQ(run({"--version"}), 0);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // output begins with the program name.
  EXPECT_EQ(out.rfind("velmora ", 0), 0u);
}

TEST_F(CommandLineTest, TheEnvironmentIsCheckedAndStartsNoOneShotAction) {
  struct Env {
    const char* name;
    const char* value;
  };
  for (Env e : {Env{"VELMORA_RESET_PROGRESS", "1"}, Env{"VELMORA_LEVEL", "5"}}) {
    SCOPED_TRACE(e.name);
    ::setenv(e.name, e.value, 1);
    // The reset comes after the variable is set, so that the settings are looked up afresh with it
    // in the environment.
    vm::Settings::instance().reset();
    // e.name is compared with a std::string so that the text is compared, not two pointers.
    EXPECT_EQ(vm::Settings::instance().get(
                  e.name == std::string("VELMORA_LEVEL") ? "level" : "reset-progress"),
              "")
        << "an action is an option only";
    ::unsetenv(e.name);
  }
  ::setenv("VELMORA_TIME_SERVER", "ftp://time", 1);
  // A bad value in the environment is not taken over by the setting, yet it still stops main with
  // a usage error, even for --version. The message names the variable rather than an option, so
  // the user knows where to look.
  vm::Settings::instance().reset();
  EXPECT_NE(vm::Settings::instance().get("time-server"), "ftp://time");
  EXPECT_EQ(run({"--version"}), vm::App::kExitUsage);
  ::unsetenv("VELMORA_TIME_SERVER");
  EXPECT_NE(err.find("VELMORA_TIME_SERVER: time-server must be an http:// or https:// address"),
            std::string::npos)
      << err;
}

TEST_F(CommandLineTest, SettingsAndDataDirComeFromTheCommandLine) {
  // Two levels that do not exist yet, as SetUp creates only dir itself; the run has to create
  // both.
  fs::path data = dir / "data" / "nested";
  // Mixes the three spellings on purpose: an option with a separate value, an option with an
  // equals sign, and --set with key=value. All of them must end up in the same settings.
  int code = run({"--check-resources", "--set", "resource-dir=" + kFixtures + "/clean",
                  "--time-server", "https://time.example.com:8360",
                  "--report-server=http://127.0.0.1:9000", "--ad-app-id", "123456789", "--save-key",
                  "abcdefghijklmnop", "--set", "audio=off", "--data-dir", data.string()});
  EXPECT_EQ(code, 0) << out << err;
  // main leaves the settings in place when it returns, which is what makes them readable here.
  auto& s = vm::Settings::instance();
  EXPECT_EQ(s.get("time-server"), "https://time.example.com:8360");
  EXPECT_EQ(s.get("report-server"), "http://127.0.0.1:9000");
  EXPECT_EQ(s.get("ad-app-id"), "123456789");
  EXPECT_EQ(s.get("save-key"), "abcdefghijklmnop");
  EXPECT_EQ(s.get("audio"), "off");
  EXPECT_EQ(s.get("data-dir"), data.string());
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_NE(out.find("no problems"), std::string::npos) << out;
}

TEST_F(CommandLineTest, CheckResourcesFailsOnABrokenDirectory) {
  EXPECT_EQ(run({"--check-resources", "--set", "resource-dir=" + kFixtures + "/broken"}),
            vm::App::kExitFailed);
  // The report names the template path, then the nodes down to the faulty one. The closing newline
  // pins the end of the message.
  EXPECT_NE(out.find("prefab/bad/Broken Panel/Ok: unknown component type NoSuchWidget\n"),
            std::string::npos)
      << out;
  // The total belongs to the fixture folder: adding or repairing a fault there means changing this
  // number.
  EXPECT_NE(out.find("14 problems"), std::string::npos) << out;
}

TEST_F(CommandLineTest, ScriptsRunOnTheSampleSceneOrTheRegisteredOne) {
  // No game registered: the engine sample scene.
  EXPECT_EQ(run({"--headless", "--script", script("frames 2\nexpect exists @SampleButton\n")}), 0)
      << err;
  EXPECT_FALSE(vm::Engine::instance().initialized());  // shut down again

  // The missing node is looked for on the script's second line, which is why the error is expected
  // to point at s.txt:2.
  int failing =
      run({"--script", script("frames 1\nexpect exists @Nobody\n"), "--screen", "375x667"});
  EXPECT_EQ(failing, vm::App::kExitFailed);
  EXPECT_NE(err.find("s.txt:2: expect exists @Nobody"), std::string::npos) << err;

  int built = 0;
  // A registered builder takes the place of the sample scene, so the script below must find
  // GameRoot and must not find SampleButton.
  vm::App::setSceneBuilder([&] {
    ++built;
    auto n = vm::Node::create("GameRoot", true);
    n->setParent(vm::Engine::instance().canvas());
    return true;
  });
  // The screen size given as 375x667 must come back from the dump as [375,667], which shows that
  // the option reached the engine.
  EXPECT_EQ(run({"--script",
                 script("expect exists @GameRoot\nexpect missing @SampleButton\n"
                        "expect dump /screen [375,667]\n"),
                 "--screen", "375x667"}),
            0)
      << err;
  EXPECT_EQ(built, 1);

  // Replaces the builder above. A builder that returns false makes the run fail instead of playing
  // the script on an empty scene.
  vm::App::setSceneBuilder([] { return false; });
  EXPECT_EQ(run({"--script", script("frames 1\n")}), vm::App::kExitFailed);
  EXPECT_NE(err.find("the scene could not be built"), std::string::npos) << err;
}

TEST_F(CommandLineTest, DemoGoesToTheRegisteredDemoWithItsOptions) {
  vm::App::DemoOptions seen;
  // Returning 7 proves two things at once: the engine was up before the demo was called, and main
  // hands the demo's result through as its exit code.
  vm::App::setDemo([&](const vm::App::DemoOptions& o) {
    seen = o;
    return vm::Engine::instance().initialized() ? 7 : 1;
  });
  EXPECT_EQ(run({"--demo", "--levels", "3-5", "--screenshots", (dir / "shots").string()}), 7);
  EXPECT_EQ(seen,
            (vm::App::DemoOptions{{"levels", "3-5"}, {"screenshots", (dir / "shots").string()}}));
  // The engine passes the options on as plain text, and the game's own type gives them meaning:
  // "3-5" becomes first level 3 and last level 5.
  autoplay::DemoOptions game = autoplay::DemoOptions::from(seen);
  EXPECT_EQ(game.firstLevel, 3);
  EXPECT_EQ(game.lastLevel, 5);
  EXPECT_EQ(game.screenshotDir, (dir / "shots").string());
  // A single number is a range of one level, so 12 is both first and last. The second run also
  // replaces seen as a whole, so the folder from the first run must not linger.
  EXPECT_EQ(run({"--demo", "--levels", "12"}), 7);
  game = autoplay::DemoOptions::from(seen);
  EXPECT_EQ(game.firstLevel, 12);
  EXPECT_EQ(game.lastLevel, 12);
  EXPECT_EQ(game.screenshotDir, "");

  // An exception from a demo must end as a failed exit code, not escape from main.
  vm::App::setDemo([](const vm::App::DemoOptions&) -> int { throw std::runtime_error("stuck"); });
  EXPECT_EQ(run({"--demo"}), vm::App::kExitFailed);
}

// The game's settings and demo options are the game's: the help lists them from their
// definitions, and the engine's own options stay.
TEST_F(CommandLineTest, HelpListsTheGamesSettingsAndDemoOptions) {
  EXPECT_EQ(run({"--help"}), 0);
  for (const char* line : {"--levels A-B", "--screenshots DIR", "--time-server URL",
                           "--report-server URL", "--privacy-url URL", "--agreement-url URL",
                           "--ad-unit-id ID", "--ad-app-id ID", "--save-key KEY"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  // The lookup is by key without dashes. A definition must exist even though no test code here
  // registers one.
  const vm::Settings::Definition* d = vm::Settings::definition("time-server");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(vm::Settings::check("time-server", "ftp://x"),
            "time-server must be an http:// or https:// address, got \"ftp://x\"");
  EXPECT_EQ(vm::Settings::check("unknown-key", "anything"), "");
}

// What a player reads first: how to play (with --level), how to reset, and the keys.
TEST_F(CommandLineTest, HelpStartsWithThePlayLineAndListsTheKeys) {
  EXPECT_EQ(run({"--help"}), 0);
  // Reads the captured text line by line, because the position matters here: the play command has
  // to come directly under the "usage:" heading.
  std::istringstream lines(out);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(first, "usage:");
  EXPECT_NE(second.find("velmora [--data-dir DIR] [--screen WxH] [--level N]"), std::string::npos)
      << second;
  EXPECT_NE(second.find("play in a window"), std::string::npos) << second;
  // The runs of blanks after F and S are the help's column layout, so changing the column width
  // breaks these two matches.
  for (const char* line : {"velmora --reset-progress [--yes]", "--yes", "keys in the window",
                           "arrow keys", "F                    turn the phone upside down",
                           "S                    shake the phone", "Escape"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

// With no demo registered, --demo falls back to the engine's own, which must finish with exit code
// 0 at a small screen size.
TEST_F(CommandLineTest, TheEngineDemoPlaysTheSampleScene) {
  EXPECT_EQ(run({"--demo", "--screen", "375x667"}), 0) << err;
}

}  // namespace
}  // namespace vmtest
