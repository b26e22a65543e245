#pragma once
// Shared set-up for the game-core tests: a private data directory, the build's settings and
// fresh singletons for every test.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameManager.h"
#include "core/GameTool.h"
#include "core/MainThreadTaskQueue.h"
#include "core/TimeTool.h"
#include "velmora/Log.h"
#include "velmora/Settings.h"

namespace coretest {

inline constexpr const char* kSaveKey = "oxbow71fern38kit";

/// Sets TZ for one scope so that zone-dependent results do not depend on the machine.
class ScopedTz {
 public:
  explicit ScopedTz(const char* tz) {
    if (const char* old = getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTz() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedTz(const ScopedTz&) = delete;
  ScopedTz& operator=(const ScopedTz&) = delete;

 private:
  std::optional<std::string> old_;
};

/// Lower-case hex of the bytes of `s` (keys and IVs for openssl, cipher blocks).
inline std::string hex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

/// Names of the entries of a directory, sorted.
inline std::vector<std::string> listDir(const std::string& dir) {
  std::vector<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(dir))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

/// Resets every game-core singleton (and the settings) to the state of a new process.
inline void resetCore() {
  GameManager::ResetForTests();
  EventBus::ResetForTests();
  MainThreadTaskQueue::ResetForTests();
  TimeTool::ResetForTests();
  GameTool::viewScale = 0;
}

/// A temporary data directory with the settings pointing at it; removed afterwards.
class CoreEnv {
 public:
  void setUpEnv() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-core-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    vm::Settings::instance().reset();
    vm::Settings::instance().set("data-dir", dataDir);
    vm::Settings::instance().set("save-key", kSaveKey);
    resetCore();
  }
  void tearDownEnv() {
    resetCore();
    vm::Settings::instance().reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  std::string gamePath() const { return dataDir + "/gamejm.json"; }
  std::string timePath() const { return dataDir + "/timejm.json"; }

  std::string dataDir;
};

/// Fixture for tests without an engine.
class CoreTest : public ::testing::Test, public CoreEnv {
 protected:
  void SetUp() override { setUpEnv(); }
  void TearDown() override { tearDownEnv(); }
};

/// Collects log entries of one kind or above while it lives.
class LogCapture {
 public:
  explicit LogCapture(vm::LogKind min = vm::LogKind::Warning) {
    id_ = vm::Log::subscribe(
        [this, min](const std::string& text, const std::string&, vm::LogKind kind) {
          if (kind >= min) entries.push_back(text);
        });
  }
  ~LogCapture() { vm::Log::unsubscribe(id_); }
  bool contains(const std::string& part) const {
    for (auto& e : entries)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> entries;

 private:
  int id_ = 0;
};

}  // namespace coretest
