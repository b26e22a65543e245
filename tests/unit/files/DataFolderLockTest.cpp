// Folders of runs that are gone are found by their data-folder lock.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "velmora/DataFolderLock.h"

namespace {

namespace fs = std::filesystem;
using vm::DataFolderLock;

class DataFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  vmtest::TempFolder folder_{"velmora-locks"};
  const std::string dir = folder_.path();
};

TEST_F(DataFolderLockTest, OnlyFoldersOfRunsThatAreGoneAreRemoved) {
  enum class Lock { None, Free, FreeUnstamped, Held };
  struct Case {
    const char* name;
    Lock lock;
    bool old;  // last changed an hour ago
    bool removed;
  };
  const Case cases[] = {
      {"run-dead01", Lock::Free, false, true},            // killed: its lock went with it
      {"run-live01", Lock::Held, false, false},           // running
      {"run-live02", Lock::Held, true, false},            // running for long
      {"run-strt01", Lock::None, false, false},           // made, lock not taken yet
      {"run-strt02", Lock::FreeUnstamped, false, false},  // lock being taken right now
      {"run-kill01", Lock::None, true, true},             // killed before it took its lock
      {"run-kill02", Lock::FreeUnstamped, true, true},
      {"run-toolong1", Lock::Free, true, false},  // not a name this prefix makes
      {"other-dead", Lock::Free, true, false},
  };
  std::vector<std::unique_ptr<DataFolderLock>> held;
  for (const Case& c : cases) {
    std::string folder = dir + "/" + c.name;
    fs::create_directories(folder + "/cache/raster");
    std::ofstream(folder + "/cache/raster/entry") << "pixels";
    std::string lockFile = folder + "/" + DataFolderLock::kFileName;
    if (c.lock == Lock::FreeUnstamped) std::ofstream(lockFile).close();
    if (c.lock == Lock::Free || c.lock == Lock::Held) {
      std::string problem;
      auto lock = DataFolderLock::acquire(folder, &problem);
      ASSERT_TRUE(lock) << problem;
      if (c.lock == Lock::Held) held.push_back(std::move(lock));
    }
    if (c.old) {
      auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
      fs::last_write_time(folder, hourAgo);
      if (c.lock != Lock::None) fs::last_write_time(lockFile, hourAgo);
    }
  }
  // Never followed: a link to a dead run's folder, and a plain file, of the right names.
  fs::create_directory_symlink(dir + "/run-dead01", dir + "/run-link01");
  std::ofstream(dir + "/run-file01") << "not a folder";
  std::string outside = dir + "/outside";
  fs::create_directories(outside);
  std::ofstream(outside + "/" + DataFolderLock::kFileName) << "1\n";
  fs::last_write_time(outside, fs::file_time_type::clock::now() - std::chrono::hours(1));
  fs::create_directory_symlink(outside, dir + "/run-link02");

  std::vector<std::string> removed = DataFolderLock::removeAbandoned(dir, "run-");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::exists(dir + "/" + c.name), !c.removed);
    EXPECT_EQ(std::count(removed.begin(), removed.end(), dir + "/" + c.name), c.removed ? 1 : 0);
  }
  EXPECT_TRUE(fs::is_symlink(dir + "/run-link02"));
  EXPECT_TRUE(fs::exists(outside + "/" + DataFolderLock::kFileName));
  EXPECT_TRUE(fs::is_regular_file(dir + "/run-file01"));
  EXPECT_EQ(removed.size(), 3u);
}

}  // namespace
