/*
 * Runs short scripts against the runner test scene and checks what they did from three sides: the
 * result they return, the input InputProbe saw in each frame, and the JSON that `dump` prints.
 * Frame counts are exact throughout, since a tap takes two frames and timed commands advance at 60
 * frames per second, while checks and dumps take none. InputProbe's record is shared static state,
 * so a test that runs several scripts clears it before counting again. The runner and the scene
 * live for a whole test, so later scripts continue from the state earlier ones left.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "flows/runner/RunnerScene.h"
#include "velmora/App.h"
#include "velmora/Engine.h"
#include "velmora/Input.h"
#include "velmora/Node.h"
#include "velmora/ScriptRunner.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace vmtest {
namespace {

// Adds a runner with captured output to the scene. Output accumulates over all scripts of a test,
// so dumps() returns the documents of every run so far, oldest first.
class ScriptRunnerTest : public RunnerSceneTest {
 protected:
  // Passes "." as the folder for relative file names and "test.txt" as the script name, which is
  // the prefix failure messages are expected to carry.
  vm::ScriptResult run(const std::string& script) {
    runner.setOutput(&output);
    return runner.run(script, ".", "test.txt");
  }
  // Every `dump` without a file printed one JSON document.
  std::vector<ordered_json> dumps() const {
    std::vector<ordered_json> out;
    std::istringstream in(output.str());
    // Skipping white space before peeking is what ends the loop: after the last document only a
    // line break may be left, and parsing that would throw.
    while (in >> std::ws && in.peek() != EOF) {
      ordered_json j;
      in >> j;
      out.push_back(j);
    }
    return out;
  }
  // Searches depth first and returns a pointer into `tree`, or nullptr when no node has the path.
  // The pointer is good only while that document lives, so callers keep the result of dumps() in a
  // variable.
  static const ordered_json* findNode(const ordered_json& tree, const std::string& path) {
    if (tree.value("path", "") == path) return &tree;
    if (tree.contains("children"))
      for (auto& c : tree["children"])
        if (auto* f = findNode(c, path)) return f;
    return nullptr;
  }

  vm::ScriptRunner runner;
  std::ostringstream output;
};

TEST_F(ScriptRunnerTest, TapActsLikeAFingerAndTheDumpShowsTheChange) {
  vm::App::addDumpProvider("probe", [this] {
    return nlohmann::json{{"clicks", toggle("Ok")->clicks}};
  });
  // A provider that throws must not spoil the dump: its key is expected to hold null while the
  // other providers' values are still written.
  vm::App::addDumpProvider("broken",
                           []() -> nlohmann::json { throw std::runtime_error("no state"); });
  // The dumps stand on either side of the tap, so both states come from one script. The tap is one
  // frame of press and one of release.
  auto r = run("dump\ntap @Ok\ndump\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.frames, 2);

  auto& f = InputProbe::frames();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].pointer, vm::Vec2(175, 967));  // the centre of Ok on screen
  // `down` and `up` are edges lasting one frame, while `held` is the state: set in the press frame
  // and already clear in the release frame.
  EXPECT_TRUE(f[0].down && f[0].held && !f[0].up);
  EXPECT_TRUE(f[1].up && !f[1].held);
  EXPECT_EQ(f[0].touches, 1);

  auto d = dumps();
  ASSERT_EQ(d.size(), 2u);
  const ordered_json* before = findNode(d[0]["ui"], "/Canvas/Root/Light");
  const ordered_json* after = findNode(d[1]["ui"], "/Canvas/Root/Light");
  ASSERT_TRUE(before && after);
  EXPECT_FALSE((*before)["active"].get<bool>());
  EXPECT_TRUE((*after)["active"].get<bool>());
  EXPECT_EQ(d[0]["probe"]["clicks"], 0);
  EXPECT_EQ(d[1]["probe"]["clicks"], 1);
  EXPECT_TRUE(d[1]["broken"].is_null());
  EXPECT_EQ(d[1]["frame"], 2);
  EXPECT_EQ(d[1]["screen"], ordered_json::array({750, 1334}));

  const ordered_json* caption = findNode(d[1]["ui"], "/Canvas/Root/Caption");
  ASSERT_TRUE(caption);
  EXPECT_EQ((*caption)["texts"], ordered_json::array({"hello"}));
  // The order is x, y, width, height, with x and y at a corner: 175 + 400 / 2 = 375 and 637 + 60 /
  // 2 = 667, the centre of the 750 × 1334 screen.
  EXPECT_EQ((*caption)["rect"], ordered_json::array({175.0, 637.0, 400.0, 60.0}));
  // Below an inactive node nothing is listed; the parked dialog is listed as off screen.
  const ordered_json* sleeping = findNode(d[1]["ui"], "/Canvas/Root/Sleeping");
  ASSERT_TRUE(sleeping);
  EXPECT_FALSE(sleeping->contains("children"));
  EXPECT_FALSE((*findNode(d[1]["ui"], "/Canvas/Root/Dialog"))["onScreen"].get<bool>());
}

TEST_F(ScriptRunnerTest, TargetsResolveToTheRightNode) {
  struct Case {
    const char* target;
    const char* path;   // expected scene path, or nullptr when it must not resolve
    const char* error;  // part of the message when it does not
  };
  // Each row fills either `path` or `error` and leaves the other null; the loop picks its checks
  // by `path`. A `path:` target may lead to inactive or parked nodes, which an `@` name refuses.
  const Case cases[] = {
      // The dialog's Ok is later in draw order but parked off screen; Sleeping/Ok is inactive.
      {"@Ok", "/Canvas/Root/Ok", nullptr},
      {"@Light", nullptr, "/Canvas/Root/Light is inactive"},
      {"@Dialog", nullptr, "is off screen"},
      {"@Nobody", nullptr, "no active node named \"Nobody\" on screen"},
      {"path:/Canvas/Root/Dialog/Ok", "/Canvas/Root/Dialog/Ok", nullptr},
      {"path:/Scene/Canvas/Root/Light", "/Canvas/Root/Light", nullptr},
      {"path:/Canvas/Root/Nope/Ok", nullptr, "/Canvas/Root has no child \"Nope\""},
      {"field:RunnerRefHolder.one", "/Canvas/Root/Caption", nullptr},
      {"field:RunnerRefHolder.button", "/Canvas/Root/Ok", nullptr},
      {"field:RunnerRefHolder.many[2]", "/Canvas/Root/Quitter", nullptr},
      {"field:RunnerRefHolder.many", nullptr, "give an index"},
      {"field:RunnerRefHolder.many[3]", nullptr, "out of range (3 entries)"},
      {"field:RunnerRefHolder.many[x]", nullptr, "malformed index"},
      {"field:RunnerRefHolder.count", nullptr, "does not refer to nodes"},
      {"field:RunnerRefHolder.nothing", nullptr, "has no field nothing"},
      {"field:NoSuchType.one", nullptr, "unknown component type NoSuchType"},
      {"field:RunnerInputProbe", nullptr, "needs Type.name"},
      {"Ok", nullptr, "unknown target"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    std::string error;
    vm::Node* n = vm::ScriptRunner::findTarget(c.target, &error);
    if (c.path) {
      ASSERT_TRUE(n) << error;
      // find() searches from the root and wants no leading slash, so "/Canvas/Root/Ok" is passed
      // as "Canvas/Root/Ok". Comparing pointers proves it is the same node and not just one with
      // the same name.
      EXPECT_EQ(n, vm::Engine::instance().root()->find(std::string(c.path).substr(1)));
    } else {
      EXPECT_FALSE(n);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  // Of two on-screen nodes with one name the one drawn last (on top) wins.
  EXPECT_EQ(vm::ScriptRunner::findTarget("@Twin", nullptr)->anchoredPosition().x, 20);
}

TEST_F(ScriptRunnerTest, NameTargetsFollowTheSceneAsItChanges) {
  // Bringing the dialog back makes its Ok the topmost; deactivating it hands the name back.
  node("Dialog")->setAnchoredPosition({0, 0});
  auto r = run("tap @Ok\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(toggle("Dialog/Ok")->clicks, 1);
  EXPECT_EQ(toggle("Ok")->clicks, 0);
  node("Dialog")->setActive(false);
  // The name and the reference field must now reach the same button, so two taps give it two
  // clicks.
  r = run("tap @Ok\ntap field:RunnerRefHolder.button\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(toggle("Ok")->clicks, 2);
}

TEST_F(ScriptRunnerTest, FailuresStopTheScriptAndNameTheLine) {
  std::string deepDump = "expect dump /frame ";
  // A document of 100,000 open brackets has to be refused for its depth; following every level
  // could exhaust the stack.
  deepDump.append(100000, '[');
  deepDump += '\n';
  struct Case {
    std::string script;
    int line;
    const char* reason;
  };
  // The cases run one after another on the same scene. None of them completes a tap, so Light is
  // still inactive when a later row relies on it. The frame limit matches the wait limit: 3600
  // seconds × 60 = 216000 frames. 2000000000 fits an int and meets that limit, while 99999999999
  // does not fit and gets the usage message.
  const Case cases[] = {
      {"frames 2\nfly away\nframes 5\n", 2, "unknown command \"fly\""},
      {"# comment\n\ntap @Nobody\n", 3, "no active node named \"Nobody\""},
      {"frames 1\ntap path:/Canvas/Root/Nope\n", 2, "has no child \"Nope\""},
      {"tap path:/Canvas/Root/Dialog/Ok\n", 1, "off screen"},
      {"drag @Ok to field:RunnerRefHolder.many\n", 1, "give an index"},
      {"frames -1\n", 1, "usage: frames"},
      {"wait soon\n", 1, "usage: wait"},
      {"press 1 2 3\n", 1, "usage: press"},
      {"tap 10\n", 1, "neither a target"},
      {"drag 0 0 at 5 5\n", 1, "usage: drag"},
      {"drag 0 0 to 5 5 in\n", 1, "usage: drag"},
      {"touches many\n", 1, "usage: touches"},
      {"accel 0 1\n", 1, "usage: accel"},
      {"key\n", 1, "usage: key NAME"},
      {"key ctrl\n", 1, "usage: key NAME"},
      {"tap \"@Ok\n", 1, "unterminated quote"},
      {"expect text @Caption \"bye\"\n", 1, "found \"hello\", wanted \"bye\""},
      {"expect text @Ok \"x\"\n", 1, "has no Text"},
      {"expect active path:/Canvas/Root/Light\n", 1, "is inactive"},
      {"expect inactive path:/Canvas/Root/Ok\n", 1, "is active"},
      {"expect missing @Ok\n", 1, "found /Canvas/Root/Ok"},
      {"expect exists @Light\n", 1, "inactive"},
      {"expect dump /frame -1\n", 1, ", wanted -1"},
      {"expect dump /game/gold 5\n", 1, "no such value"},
      {"expect dump frame 5\n", 1, "not a JSON pointer"},
      {"expect shown @Ok\n", 1, "usage: expect"},
      // Numbers out of range are refused, not wrapped into 0 frames or one step.
      {"wait 1e20\n", 1, "at most 3600 seconds"},
      {"wait 3601\n", 1, "at most 3600 seconds"},
      {"wait inf\n", 1, "usage: wait"},
      {"await-http\n", 1, "usage: await-http SECONDS"},
      {"await-http -1\n", 1, "usage: await-http SECONDS"},
      {"await-http 601\n", 1, "at most 600 seconds"},
      {"drag 0 0 to 5 5 in 1e9\n", 1, "at most 60 seconds"},
      {"tap 1e30 5\n", 1, "out of range"},
      {"drag 0 0 to 5 -1e7\n", 1, "out of range"},
      {"accel 0 1e9 0\n", 1, "at most 100 g"},
      {"frames 99999999999\n", 1, "usage: frames"},
      {"frames 2000000000\n", 1, "at most 216000"},
      // JSON errors in a check are the line's message, never an abort.
      {"expect dump /ui/children/99999999999999999999999 1\n", 1, "expect dump"},
      {"expect dump /frame \"\xff\xfe\"\n", 1, "wanted"},
      {"expect dump /frame \"\\\"\xc3\\\"\"\n", 1, "wanted"},
      {deepDump, 1, "nested deeper"},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters because one script is over 100,000 characters long.
    SCOPED_TRACE(c.script.substr(0, 80));
    auto r = run(c.script);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, c.line);
    std::string prefix = "test.txt:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(r.message.rfind(prefix, 0), 0u) << r.message;
    EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
  }
  // Nothing after a failing line runs.
  InputProbe::frames().clear();
  // Only the two frames before the bad line may be recorded; seven would mean the script had gone
  // on after it.
  EXPECT_FALSE(run("frames 2\nfly\nframes 5\n").ok);
  EXPECT_EQ(InputProbe::frames().size(), 2u);
}

TEST_F(ScriptRunnerTest, PassingChecks) {
  // The order matters: Light is inactive until the tap and active after it, and /frame is 2
  // because the tap is the only command here that advances frames. A bare word such as Root is
  // compared as a string, while [750,1334] is compared as JSON.
  auto r = run(R"(expect text @Caption "hello"
expect text path:/Canvas/Root "hello"
expect active @Ok
expect exists path:/Canvas/Root/Dialog/Ok
expect inactive @Light
expect inactive path:/Canvas/Root/Sleeping/Ok
expect missing @Nobody
tap @Ok
expect active @Light
expect dump /frame 2
expect dump /ui/children/0/name Root
expect dump /screen [750,1334]
)");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(ScriptRunnerTest, DragPressesMovesInStepsAndReleases) {
  auto r = run("drag 100 200 to 160 260 in 0.1\n");
  ASSERT_TRUE(r.ok) << r.message;
  auto& f = InputProbe::frames();
  ASSERT_EQ(f.size(), 8u);  // press, six steps over 0.1 s, release
  EXPECT_EQ(f[0].pointer, vm::Vec2(100, 200));
  EXPECT_TRUE(f[0].down);
  // 0.1 s at 60 frames per second is 6 steps, each moving 60 / 6 = 10 pixels on both axes; step 3
  // is at (130, 230). The press frame stays at the start, so movement begins with f[1].
  for (int k = 1; k <= 6; ++k) {
    EXPECT_NEAR(f[k].pointer.x, 100 + 10 * k, 1e-3) << k;
    EXPECT_NEAR(f[k].pointer.y, 200 + 10 * k, 1e-3) << k;
    EXPECT_TRUE(f[k].held && !f[k].down && !f[k].up) << k;
  }
  EXPECT_EQ(f[7].pointer, vm::Vec2(160, 260));
  EXPECT_TRUE(f[7].up && !f[7].held);

  // The default duration is 0.3 s, and targets work at both ends.
  InputProbe::frames().clear();
  r = run("drag @Ok to field:RunnerRefHolder.many[2]\n");
  ASSERT_TRUE(r.ok) << r.message;
  // 0.3 s gives 18 steps, and press and release make it 20. `f` refers to the shared record
  // itself, so it shows the new frames after the clear.
  ASSERT_EQ(f.size(), 20u);
  EXPECT_EQ(f.front().pointer, vm::Vec2(175, 967));
  EXPECT_EQ(f.back().pointer, vm::Vec2(375, 267));
}

TEST_F(ScriptRunnerTest, PressMoveReleaseTouchesAccelAndShake) {
  // `touches` and `accel` take no frame of their own; they change what the following frames
  // report. That is why the release frame already shows 3 touches, and the count holds without a
  // finger down until `touches auto`.
  auto r = run(R"(press 10 20
move @Twin
touches 3
accel 0.25 -1 0.5
release
shake
frames 1
touches auto
wait 0.05
)");
  ASSERT_TRUE(r.ok) << r.message;
  auto& f = InputProbe::frames();
  ASSERT_EQ(f.size(), 8u);  // press, move, release, shake, 1 frame, 3 frames of wait
  EXPECT_TRUE(f[0].down);
  EXPECT_EQ(f[0].pointer, vm::Vec2(10, 20));
  EXPECT_TRUE(f[1].held);
  EXPECT_EQ(f[1].pointer, vm::Vec2(395, 467));  // the topmost Twin's centre
  EXPECT_TRUE(f[2].up);
  EXPECT_EQ(f[2].touches, 3);
  // shake: one frame with y raised by 3 g, then the reading it had before.
  EXPECT_EQ(f[3].accel, vm::Vec3(0.25f, 2.0f, 0.5f));
  EXPECT_EQ(f[4].accel, vm::Vec3(0.25f, -1.0f, 0.5f));
  EXPECT_EQ(f[4].touches, 3);
  EXPECT_EQ(f[5].touches, 0);  // automatic again: no finger down
}

TEST_F(ScriptRunnerTest, QuitEndsTheScript) {
  // `quit` takes no frame and counts as success, so the total stays at 1 and the ten frames after
  // it are never run.
  auto r = run("frames 1\nquit\nframes 10\n");
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(r.frames, 1);
}

TEST_F(ScriptRunnerTest, TheGameQuittingFailsOnlyWhenCommandsRemain) {
  // The tap makes the game quit, and only a comment follows. A comment is not a command left
  // undone, so the script passes.
  auto r = run("tap @Quitter\n# done\n");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.quit);
}

TEST_F(ScriptRunnerTest, TheGameQuittingWithCommandsLeftIsAFailure) {
  auto r = run("tap @Quitter\nexpect active @Light\n");
  EXPECT_FALSE(r.ok);
  // The failure belongs to the command during which the game quit, not to the line that could no
  // longer run.
  EXPECT_EQ(r.line, 1);
  EXPECT_NE(r.message.find("the game quit"), std::string::npos) << r.message;
}

TEST_F(ScriptRunnerTest, FilesAreRelativeToTheScriptFolder) {
  // The process id keeps test processes running at the same time apart, and removing the folder
  // first clears what an earlier process with the same id may have left.
  fs::path dir = fs::temp_directory_path() / ("velmora-runner-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "scripts");
  fs::path script = dir / "scripts" / "s.txt";
  // string() is needed because streaming a path directly puts quotes around it. The temporary
  // stream closes here, so the script is complete before runFile() reads it.
  std::ofstream(script) << "tap @Ok\ndump out/state.json\ndump " << (dir / "abs.json").string()
                        << "\n";
  auto r = runner.runFile(script.string());
  ASSERT_TRUE(r.ok) << r.message;
  // Nothing in the test creates `out`, so finding the file shows both that the path was resolved
  // beside the script and that the dump made the folder.
  std::ifstream state(dir / "scripts" / "out" / "state.json");
  ASSERT_TRUE(state);
  ordered_json j;
  state >> j;
  EXPECT_EQ(j["frame"], 2);
  EXPECT_TRUE(fs::exists(dir / "abs.json"));

  auto missing = runner.runFile((dir / "none.txt").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find("cannot read the script"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vmtest
