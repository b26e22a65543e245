// Saves, the progress reset and the start-up check all find the data folder by one rule.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "support/TempFolder.h"
#include "support/VelmoraRun.h"
#include "velmora/DataFolderLock.h"

// Runs the game binary in child processes and judges each run by its exit status, its output and
// the files it leaves. Every test gets its own scratch folder with a cwd subfolder in which the
// children start, so relative paths in scripts and options resolve there. Two tests also hold a
// data folder lock themselves, in this process or in a forked child, to play another running game.
// The level test spawns its child directly, because it has to kill it midway and give it an edited
// copy of environ.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The copies --level runs make in the temporary folder `tmp`.
std::vector<std::string> levelCopies(const std::string& tmp) {
  // directory_iterator gives no set order, so comparing the result with a list works only while at
  // most one copy is expected.
  std::vector<std::string> found;
  for (auto& e : fs::directory_iterator(tmp))
    if (e.path().filename().string().rfind("velmora-level-", 0) == 0)
      found.push_back(e.path().string());
  return found;
}

class DataFolderFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an empty path the next line would try to create /cwd at the root of the file system.
    ASSERT_FALSE(dir.empty());
    fs::create_directories(dir + "/cwd");
  }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // child starts.
    std::ofstream(dir + "/" + name) << text;
  }
  vmtest::TempFolder folder_{"velmora-folder"};
  // Members are built in declaration order, so folder_ has to stay above this line.
  const std::string dir = folder_.path();
};

TEST_F(DataFolderFlow, ARelativeXdgDataHomeIsIgnoredBySavesAndTheProgressReset) {
  // The XDG rules call a relative path invalid, which leaves $HOME/.local/share. HOME points into
  // the scratch folder, so the reset below cannot touch real progress.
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
  // The same environment as the first run, so both must work out the same folder. The redirected
  // file answers the question on standard input.
  vmtest::Outcome reset = vmtest::velmora(dir + "/cwd", "--reset-progress < yes.txt", env);
  EXPECT_EQ(reset.status, 0) << reset.output;
  EXPECT_NE(reset.output.find("saved progress in " + folder), std::string::npos) << reset.output;
  EXPECT_FALSE(fs::exists(folder + "/gamejm.json")) << "moved aside";
}

TEST_F(DataFolderFlow, AFolderThatCannotBeMadeStopsTheStartWithItsName) {
  // A folder cannot be made below a regular file, whatever rights the user running the test has.
  write("cwd/blocker", "a file, not a folder");
  write("cwd/s.txt", "frames 1\n");
  vmtest::Outcome run =
      vmtest::velmora(dir + "/cwd", "--headless --script s.txt --data-dir blocker/data");
  EXPECT_EQ(run.status, 1) << run.output;
  // The option was relative, yet the message has to name the absolute path.
  EXPECT_NE(run.output.find("cannot create the data folder " + dir + "/cwd/blocker/data"),
            std::string::npos)
      << run.output;
}

TEST_F(DataFolderFlow, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstIsGone) {
  fs::create_directories(dir + "/cwd/data");
  write("cwd/s.txt", "frames 2\n");
  const std::string run = "--headless --script s.txt --data-dir data";
  {
    // This test process plays the first game.
    std::string problem;
    // The lock lasts as long as this object. The block ends before the fork below, so the child
    // can then take the same lock.
    auto first = vm::DataFolderLock::acquire(dir + "/cwd/data", &problem);
    ASSERT_TRUE(first) << problem;
    vmtest::Outcome second = vmtest::velmora(dir + "/cwd", run);
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("already open on the data folder " + dir + "/cwd/data"),
              std::string::npos)
        << second.output;
    EXPECT_NE(second.output.find("process " + std::to_string(getpid())), std::string::npos);
    write("cwd/yes.txt", "y\n");
    vmtest::Outcome reset =
        vmtest::velmora(dir + "/cwd", "--reset-progress --data-dir data < yes.txt");
    // The answer "y" was supplied, so the refusal comes from the lock and not from a missing
    // confirmation.
    EXPECT_EQ(reset.status, 1) << reset.output;
    EXPECT_NE(reset.output.find("already open"), std::string::npos) << reset.output;
  }
  // A first game that was killed: its lock went with it.
  std::string lockFile = dir + "/cwd/data/" + vm::DataFolderLock::kFileName;
  // The child writes one byte after it has the lock, and the parent's read waits for that byte, so
  // the next run cannot start too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  if (holder == 0) {  // only async-signal-safe calls after fork
    // The path was built before the fork, since allocating a string here would not be
    // async-signal-safe.
    int fd = open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    char one = 1;
    if (::write(ready[1], &one, 1) != 1) _exit(1);
    // pause returns after a handled signal; the loop keeps the lock held until SIGKILL.
    for (;;) pause();
  }
  ASSERT_GT(holder, 0);
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  EXPECT_EQ(vmtest::velmora(dir + "/cwd", run).status, 1) << "held by the other process";
  kill(holder, SIGKILL);
  // The kernel drops a flock when its holder's descriptors close, and once the child is reaped
  // that has happened.
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  vmtest::Outcome after = vmtest::velmora(dir + "/cwd", run);
  // The killed holder could not delete its lock file, so a start that took the mere file for a
  // lock would fail here.
  EXPECT_EQ(after.status, 0) << after.output;
}

// A killed --level run used to leave its copy of the save and its picture cache for good.
TEST_F(DataFolderFlow, AKilledLevelRunsCopyIsRemovedAtTheNextStart) {
  fs::create_directories(dir + "/tmp");
  fs::create_directories(dir + "/cwd/data");
  // The screenshot tells the test that play has begun; the long wait keeps the process alive until
  // it is killed.
  write("cwd/long.txt", "frames 3\nscreenshot started.png\nwait 3000\n");
  std::string binary = std::string(VELMORA_BINARY_DIR) + "/velmora";
  std::vector<std::string> args = {binary,     "--headless", "--level",    "3",
                                   "--script", "long.txt",   "--data-dir", "data"};
  std::vector<char*> argv;
  // argv only points into args, so args must not change until the spawn is done.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy",
                                      "TMPDIR=" + dir + "/tmp"};
  // The inherited TMPDIR is left out, so the child sees just the scratch one and makes its copy
  // where levelCopies looks.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("TMPDIR=", 0) != 0) envText.push_back(*e);
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, (dir + "/cwd").c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // File actions run in the order they were added: standard output must already be /dev/null when
  // standard error is made its duplicate.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  // Killed once it plays: by then its copy holds the save, its lock and its cache.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(dir + "/cwd/started.png") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Killing and reaping come before the check, so a run that never played is not left behind
  // either.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  ASSERT_TRUE(fs::exists(dir + "/cwd/started.png")) << "the run never played";
  std::vector<std::string> left = levelCopies(dir + "/tmp");
  // Without this copy the last check would pass with nothing to clean up.
  ASSERT_EQ(left.size(), 1u);

  // A copy whose run still plays (this test holds its lock) stays.
  std::string live = dir + "/tmp/velmora-level-live01";
  // The name has the prefix of a level copy, so the held lock is what tells it from a dead one.
  fs::create_directories(live);
  std::string problem;
  auto holder = vm::DataFolderLock::acquire(live, &problem);
  ASSERT_TRUE(holder) << problem;

  write("cwd/s.txt", "frames 1\n");
  vmtest::Outcome next =
      vmtest::velmora(dir + "/cwd", "--headless --script s.txt --data-dir data",
                      std::string(vmtest::kHeadlessEnv) + " TMPDIR=" + dir + "/tmp");
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_EQ(levelCopies(dir + "/tmp"), std::vector<std::string>{live});
}

}  // namespace
