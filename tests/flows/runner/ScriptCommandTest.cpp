// Commands a game registers with the script runner: they run with their words, fail their line
// with their reason, and cannot take over the runner's own commands.
#include <gtest/gtest.h>

#include <stdexcept>

#include "flows/runner/RunnerScene.h"
#include "velmora/App.h"
#include "velmora/ScriptRunner.h"

namespace vmtest {
namespace {

class ScriptCommandTest : public RunnerSceneTest {
 protected:
  // The label "t.txt" starts every failure message checked here, followed by the line number, so a
  // failure on the second line reads "t.txt:2: ...".
  vm::ScriptResult run(const std::string& script) { return runner.run(script, ".", "t.txt"); }
  vm::ScriptRunner runner;
  std::vector<std::vector<std::string>> calls;
};

TEST_F(ScriptCommandTest, AGameCommandGetsTheWordsAfterItsName) {
  vm::App::addScriptCommand("greet", [this](const std::vector<std::string>& args) {
    calls.push_back(args);
    return std::string();
  });
  // Quotes keep words together: the second line arrives as two arguments, "a" and "b c", and a
  // bare greet as an empty list.
  auto r = run("greet\ngreet a \"b c\"\nframes 1\n");
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].empty());
  EXPECT_EQ(calls[1], (std::vector<std::string>{"a", "b c"}));
  EXPECT_EQ(r.frames, 1) << "a game command runs no frame of its own";
}

TEST_F(ScriptCommandTest, ItsReasonOrItsExceptionFailsItsLine) {
  vm::App::addScriptCommand(
      "refuse", [](const std::vector<std::string>&) { return std::string("not today"); });
  // A returned reason is used as it stands, but an exception's text gets the command's name in
  // front: "explode: boom".
  vm::App::addScriptCommand("explode", [](const std::vector<std::string>&) -> std::string {
    throw std::runtime_error("boom");
  });
  auto r = run("frames 1\nrefuse\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "t.txt:2: not today");
  r = run("explode\n");
  EXPECT_EQ(r.message, "t.txt:1: explode: boom");
  r = run("unheard\n");
  EXPECT_EQ(r.message, "t.txt:1: unknown command \"unheard\"");
}

TEST_F(ScriptCommandTest, TheRunnersOwnCommandsCannotBeReplaced) {
  bool called = false;
#ifdef NDEBUG
  // Only builds with NDEBUG try the takeover. Others check just that the lookup gives null for a
  // built-in name and that the built-in tap runs.
  vm::App::addScriptCommand("tap", [&](const std::vector<std::string>&) {
    called = true;
    return std::string();
  });
#endif
  EXPECT_EQ(vm::App::scriptCommand("tap"), nullptr);
  auto r = run("tap @Ok\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_FALSE(called);
}

TEST_F(ScriptCommandTest, ALaterRegistrationReplacesTheEarlierOne) {
  int which = 0;
  vm::App::addScriptCommand("pick", [&](const std::vector<std::string>&) {
    which = 1;
    return std::string();
  });
  // The value left in which tells the outcomes apart: 2 means the newer handler took effect, 1
  // would mean the older one was kept.
  vm::App::addScriptCommand("pick", [&](const std::vector<std::string>&) {
    which = 2;
    return std::string();
  });
  ASSERT_TRUE(run("pick\n").ok);
  EXPECT_EQ(which, 2);
}

}  // namespace
}  // namespace vmtest
