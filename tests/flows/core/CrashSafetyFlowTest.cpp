// The real executable is killed with SIGKILL at random moments while it saves, again and
// again on one data folder: every kill must leave both files deciphering to a whole state
// (the old or the new one), never a damaged file, and the temporary files a kill leaves must
// be gone after the next start. VELMORA_KILL_TRIALS sets the number of trials (ctest runs a
// short series; scripts/kill-trials.sh runs 1,000).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/AESTool.h"
#include "core/GameManager.h"
#include "core/LocalManager.h"
#include "unit/core/CoreTestEnv.h"
#include "velmora/Settings.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t spawnGame(const std::vector<std::string>& args) {
  std::string binary = std::string(VELMORA_BINARY_DIR) + "/velmora";
  std::vector<std::string> all{binary};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

std::vector<std::string> temporaries(const std::string& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.find(".tmp.") != std::string::npos || name.find(".corrupt") != std::string::npos)
      out.push_back(name);
  }
  return out;
}

class CrashSafetyFlow : public ::testing::Test, public coretest::CoreEnv {
 protected:
  void SetUp() override { setUpEnv(); }
  void TearDown() override { tearDownEnv(); }

  std::vector<std::string> gameArgs(const std::string& script) {
    return {"--headless",
            "--script",
            script,
            "--data-dir",
            dataDir,
            "--set",
            "time-server=http://127.0.0.1:9",
            "--set",
            "report-server=http://127.0.0.1:9"};
  }

  // "" when the game file deciphers to a whole save whose music switch is 0 or 1 and the time
  // file is empty or a whole time record; otherwise what is wrong.
  std::string checkFiles() {
    std::string game = coretest::readFile(gamePath());
    if (game.empty()) return "the game file is empty";
    try {
      LocalManager::Decoded d = LocalManager::decodeFile(game);
      if (d.base.yinyue != 0 && d.base.yinyue != 1)
        return "yinyue is " + std::to_string(d.base.yinyue);
      if (!d.adjusted.empty()) return "a value was out of range";
    } catch (const std::exception& e) {
      return std::string("the game file is damaged: ") + e.what();
    }
    std::string time = coretest::readFile(timePath());
    if (!time.empty()) {
      auto plain = AESTool::RST_AesDecrypt_Base64(time);
      if (!plain) return "the time file does not decipher";
      auto j = nlohmann::json::parse(*plain, nullptr, false);
      if (!j.is_object() || !j.contains("heartTime")) return "the time file is not a time record";
    }
    return {};
  }
};

TEST_F(CrashSafetyFlow, KillsWhileSavingLeaveAWholeOldOrNewSave) {
  int trials = 100;
  if (const char* env = std::getenv("VELMORA_KILL_TRIALS")) trials = std::max(1, std::atoi(env));

  // Consent given, so the start button goes straight to the game; then the settings dialog's
  // music switch, which saves the game file on every tap.
  GameManager::Instance().privacyAgree = 1;
  GameManager::Instance().localManager.saveBaseData();
  ASSERT_TRUE(GameManager::Instance().localManager.saveData());
  std::string script = dataDir + "/../" + fs::path(dataDir).filename().string() + "-saves.txt";
  {
    std::ofstream out(script);
    out << "tap @btn_start\nframes 2\ntap @btn_set\nwait 0.4\n";
    for (int i = 0; i < 5000; ++i) out << "tap @btn_yinyue\n";
  }

  std::mt19937 random(static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()));
  std::uniform_int_distribution<int> delayUs(0, 200000);
  int killedMidRun = 0, tempsSeen = 0, changed = 0;
  std::string previous = coretest::readFile(gamePath());
  for (int t = 0; t < trials; ++t) {
    pid_t pid = spawnGame(gameArgs(script));
    ASSERT_GT(pid, 0);
    // Once the first save of this run is on disk the game is saving every few frames: the
    // kill then lands at a random moment of that stream.
    std::string seen = coretest::readFile(gamePath());
    for (int i = 0; i < 1000 && coretest::readFile(gamePath()) == seen; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    if (::kill(pid, SIGKILL) == 0) ++killedMidRun;
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::string problem = checkFiles();
    ASSERT_EQ(problem, "") << "trial " << t;
    std::string now = coretest::readFile(gamePath());
    if (now != previous) ++changed;
    previous = now;
    auto left = temporaries(dataDir);
    for (auto& name : left) ASSERT_EQ(name.find(".corrupt"), std::string::npos) << name;
    // A start removes what the kill before it left, so they never pile up.
    ASSERT_LE(left.size(), 2u) << "trial " << t;
    tempsSeen += static_cast<int>(left.size());
  }
  // One last run that starts and quits cleans up after the last kill.
  std::string quit = script + ".quit";
  std::ofstream(quit) << "frames 2\nquit\n";
  pid_t pid = spawnGame(gameArgs(quit));
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(checkFiles(), "");
  EXPECT_EQ(temporaries(dataDir), std::vector<std::string>{});
  fs::remove(script);
  fs::remove(quit);
  // The kills must land while the game saves, or the trials prove nothing.
  EXPECT_GT(changed, trials / 4) << "the saves did not change between kills";
  std::printf(
      "kill trials: %d (%d killed while running, %d changed the save), temporary files "
      "left by kills: %d, damaged or lost saves: 0, temporary files after the next "
      "start: 0\n",
      trials, killedMidRun, changed, tempsSeen);
}

}  // namespace
