// The desktop's page opener as a real process: an opener that exits non-zero (or dies) within
// the grace tells its caller on the main thread, one that succeeds or keeps running does not.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/src/device/PageOpener.h"
#include "support/TempFolder.h"
#include "velmora/Worker.h"

namespace {

namespace fs = std::filesystem;

class PageOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  std::string opener(const std::string& body) {
    std::string path = dir_ + "/xdg-open";
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  /// Pumps the main thread's share of the workers until `done` or `seconds` of the wall clock
  /// (the opener is a real process).
  static bool pumpUntil(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      vm::Worker::runAllDue();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  vmtest::TempFolder folder_{"velmora-opener"};
  const std::string dir_ = folder_.path();
};

TEST_F(PageOpenerTest, OnlyAnOpenerThatFailsWithinTheGraceIsReported) {
  struct Case {
    const char* what;
    std::string body;
    bool failed;
  };
  const Case cases[] = {
      {"opened", "exit 0", false},
      {"no browser", "exit 3", true},
      {"the browser refused to start", "exit 4", true},
      {"killed", "kill -9 $$", true},
      {"its program is gone", "exec /nonexistent/browser", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool failed = false;
    ASSERT_TRUE(vm::PageOpener::launch(opener(c.body), "https://example.org/privacy.html",
                                       [&] { failed = true; }));
    ASSERT_TRUE(pumpUntil([] { return vm::PageOpener::undecided() == 0; }, 10));
    if (c.failed) {
      EXPECT_TRUE(pumpUntil([&] { return failed; }, 5));
    } else {
      pumpUntil([&] { return failed; }, 0.2);
      EXPECT_FALSE(failed);
    }
  }
}

TEST_F(PageOpenerTest, AnOpenerStillRunningAfterTheGraceCountsAsOpened) {
  // A browser the opener runs in the foreground, closed later with an error of its own.
  bool failed = false;
  ASSERT_TRUE(vm::PageOpener::launch(opener("sleep 4; exit 1"), "https://example.org/",
                                     [&] { failed = true; }));
  ASSERT_TRUE(pumpUntil([] { return vm::PageOpener::undecided() == 0; }, 10));
  pumpUntil([&] { return failed; }, 1.5);  // past its exit: it is reaped, not reported
  EXPECT_FALSE(failed);
}

}  // namespace
