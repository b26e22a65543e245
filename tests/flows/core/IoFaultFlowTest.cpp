// Each step of writing the game file fails in turn, in the real executable (an LD_PRELOAD
// library makes the step fail): the old save must stay whole, no temporary file may be left,
// and the player must see the notice. A failed directory sync comes after the rename, so
// there the new save is in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LocalManager.h"
#include "unit/core/CoreTestEnv.h"

// Runs the game binary as a child process once for each write step and then inspects what the
// child left on disk. The test process first writes a good save itself, so the game file holds
// known bytes before the child starts. The child gets a script that flips the music switch, and
// that tap triggers the save whose step fails. The exit code and output come back through runGame,
// while the file is decoded here with LocalManager.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int exitCode = -1;
  std::string output;
};

// Blocks until the child ends, with no time limit. An exit code of -1 means that the child never
// started; death by a signal gives 128 plus its number, so an abort (6) gives 134.
GameRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                const std::string& outFile) {
  std::string binary = std::string(VELMORA_BINARY_DIR) + "/velmora";
  std::vector<std::string> all{binary};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The extra variables go in front of the inherited ones, so a lookup that scans from the start
  // finds the test's LD_PRELOAD before an inherited one. Pointers are taken only once the list is
  // complete, because growing it can move the strings.
  std::vector<std::string> envStore(extraEnv);
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order they were added: stdout must already point at the file when
  // stderr is made a copy of it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  GameRun r;
  if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  r.output = coretest::readFile(outFile);
  return r;
}

class IoFaultFlow : public ::testing::Test, public coretest::CoreEnv {
 protected:
  void SetUp() override { setUpEnv(); }
  void TearDown() override { tearDownEnv(); }
};

TEST_F(IoFaultFlow, EachFailedWriteStepKeepsTheOldSaveAndTellsThePlayer) {
  struct Case {
    const char* step;
    bool savedAnyway;  // the step comes after the rename
  };
  const Case cases[] = {{"create", false}, {"write", false},  {"fsync", false},
                        {"close", false},  {"rename", false}, {"dirsync", true}};
  std::string shim = std::string(VELMORA_BINARY_DIR) + "/tests/libvelmora_iofault_shim.so";
  ASSERT_TRUE(fs::exists(shim)) << shim;
  std::string script = dataDir + "-music.txt";
  std::string out = dataDir + "-out.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Every case starts from fresh state and a new save, since the dirsync case changes the file.
    // 77 gold differs from the 50 of a new game, so a save replaced by defaults would not pass.
    coretest::resetCore();
    GameManager& gm = GameManager::Instance();
    gm.privacyAgree = 1;
    gm.gold = 77;
    gm.localManager.saveBaseData();
    ASSERT_TRUE(gm.localManager.saveData());
    std::string before = coretest::readFile(gamePath());
    {
      std::ofstream s(script);
      s << "tap @btn_start\nframes 2\ntap @btn_set\nwait 0.4\ntap @btn_yinyue\nframes 3\n";
      if (!c.savedAnyway)
        s << "expect text @Prompt \"" << LocalManager::kSaveFailedNotice << "\"\n";
      // The switch in memory is 0 in every case, even where the file on disk keeps the old value.
      s << "expect dump /game/yinyue 0\nquit\n";
    }
    GameRun r =
        runGame({"--headless", "--script", script, "--data-dir", dataDir, "--set",
                 "time-server=http://127.0.0.1:9", "--set", "report-server=http://127.0.0.1:9"},
                {"LD_PRELOAD=" + shim, std::string("VELMORA_FAIL_STEP=") + c.step,
                 "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"},
                out);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // decodeFile throws on a damaged file, so a torn save fails here, before any value is
    // compared.
    LocalManager::Decoded saved = LocalManager::decodeFile(coretest::readFile(gamePath()));
    EXPECT_EQ(saved.base.gold, 77);
    if (c.savedAnyway) {
      EXPECT_EQ(saved.base.yinyue, 0);
    } else {
      EXPECT_EQ(coretest::readFile(gamePath()), before) << "the old save is untouched";
      // The message shows that the step really failed; without it, an unchanged file could also
      // mean that no save was tried.
      EXPECT_NE(r.output.find("cannot write"), std::string::npos) << r.output;
    }
    for (auto& e : fs::directory_iterator(dataDir))
      EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
  }
  fs::remove(script);
  fs::remove(out);
}

}  // namespace
