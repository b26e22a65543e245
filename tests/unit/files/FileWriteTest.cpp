/*
 * Exercises whole-file replace, create, append, the cleanup of leftover temporaries, and the two
 * size-limited reads against a real temporary folder. Input files and checks mostly go through the
 * fixture's plain stream helpers, so a fault in the code under test cannot hide itself. Failures
 * are read from the returned result: it converts to false, and its error text begins with the step
 * that failed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "velmora/FileRead.h"
#include "velmora/FileWrite.h"

namespace {

namespace fs = std::filesystem;
using vm::FileRead;
using vm::FileReadResult;
using vm::FileWrite;

class FileWriteTest : public ::testing::Test {
 protected:
  // With an empty dir, at("save") would give "/save" in the root of the file system, so the test
  // stops here before it writes anything.
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  std::string at(const std::string& name) const { return dir + "/" + name; }
  // A file that cannot be opened reads as "", the same as an empty one. Tests that expect "" need
  // another check, such as entries(), to show that the file exists.
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to compare with a fixed
    // list.
    std::sort(out.begin(), out.end());
    return out;
  }
  // stat follows links, and st starts zeroed, so a path that cannot be read gives mode 0.
  static unsigned modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
  }

  vmtest::TempFolder folder_{"velmora-files"};
  // Members are initialised in the order they are declared, so folder_ has to stay above dir.
  const std::string dir = folder_.path();
};

TEST_F(FileWriteTest, ReplaceWritesOrReplacesWholeAndLeavesOnlyTheFile) {
  ASSERT_TRUE(FileWrite::replace(at("save"), "first"));
  EXPECT_EQ(read(at("save")), "first");
  EXPECT_EQ(modeOf(at("save")), 0600u);
  ASSERT_TRUE(FileWrite::replace(at("save"), std::string(100000, 'x')));
  EXPECT_EQ(read(at("save")), std::string(100000, 'x'));
  // Going from 100000 bytes to none shows that no tail of the longer contents survives.
  ASSERT_TRUE(FileWrite::replace(at("save"), ""));
  EXPECT_EQ(read(at("save")), "");
  EXPECT_EQ(entries(), std::vector<std::string>{"save"});
}

TEST_F(FileWriteTest, AFailedReplaceKeepsTheOldFileAndSaysWhichStepFailed) {
  // A file cannot be renamed over a directory, so this fails at the last step, when the temporary
  // file is already written. The entries check at the end shows that it was cleaned up.
  fs::create_directories(at("taken/inside"));
  vm::FileWriteResult onDir = FileWrite::replace(at("taken"), "data");
  EXPECT_FALSE(onDir);
  EXPECT_EQ(onDir.error.rfind("rename: ", 0), 0u) << onDir.error;
  EXPECT_TRUE(fs::is_directory(at("taken/inside")));

  vm::FileWriteResult noDir = FileWrite::replace(at("missing/save"), "data");
  EXPECT_FALSE(noDir);
  EXPECT_EQ(noDir.error.rfind("create temporary file: ", 0), 0u) << noDir.error;
  EXPECT_EQ(entries(), std::vector<std::string>{"taken"});
}

TEST_F(FileWriteTest, CreateNeverReplacesOrFollowsWhatIsThere) {
  vm::FileWriteResult made = FileWrite::create(at("upload"), "new", 0644);
  ASSERT_TRUE(made) << made.error;
  EXPECT_EQ(modeOf(at("upload")), 0644u);

  vm::FileWriteResult again = FileWrite::create(at("upload"), "other");
  EXPECT_FALSE(again);
  // Tells a name that is already taken from other failures, such as the missing folder at the end
  // of this test.
  EXPECT_TRUE(again.exists);
  EXPECT_EQ(read(at("upload")), "new");

  // A planted link to a file that does not exist yet must not make that file.
  fs::create_symlink(at("victim"), at("planted"));
  // The link dangles, so a check that follows links would call the name free. The result must
  // report that the link itself exists.
  vm::FileWriteResult planted = FileWrite::create(at("planted"), "evil");
  EXPECT_FALSE(planted);
  EXPECT_TRUE(planted.exists);
  EXPECT_FALSE(fs::exists(at("victim")));
  EXPECT_EQ(entries(), (std::vector<std::string>{"planted", "upload"}));

  vm::FileWriteResult noDir = FileWrite::create(at("missing/upload"), "x");
  EXPECT_FALSE(noDir);
  EXPECT_FALSE(noDir.exists);
}

TEST_F(FileWriteTest, AppendAddsToTheEndAndCreatesOwnerOnly) {
  ASSERT_TRUE(FileWrite::append(at("log"), "one\n"));
  ASSERT_TRUE(FileWrite::append(at("log"), "two\n"));
  EXPECT_EQ(read(at("log")), "one\ntwo\n");
  EXPECT_EQ(modeOf(at("log")), 0600u);
  vm::FileWriteResult bad = FileWrite::append(at("missing/log"), "x");
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.error.rfind("open for appending: ", 0), 0u) << bad.error;
}

TEST_F(FileWriteTest, StaleTemporariesOfGoneRunsAreRemovedOthersKept) {
  std::string self = std::to_string(::getpid());
  std::string parent = std::to_string(::getppid());  // alive while the test runs
  struct Case {
    std::string name;
    bool removed;
  };
  // A temporary's name is a dot, the target's name, ".tmp.", a process id, a dot and a number.
  // 99999999999 does not fit a 32-bit id, whose largest value is 2147483647, so it must not be cut
  // down to some other process's id.
  const std::vector<Case> cases = {
      {".save.tmp.2147483646.3", true},    // no such process
      {".save.tmp." + self + ".0", true},  // our own: nothing of ours is in flight
      {".save.tmp.99999999999.1", true},   // beyond any process id
      {".log.tmp.2147483646.0", true},
      {".save.tmp." + parent + ".1", false},  // another running copy
      {".save.tmp.x.1", false},               // not our naming
      {".save.tmp.12", false},
      {".other.tmp.2147483646.1", false},  // a file we were not asked about
      {"save", false},
  };
  for (const Case& c : cases) put(at(c.name), "half");
  std::vector<std::string> removed = FileWrite::removeStaleTemporaries(dir, {"save", "log"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::exists(at(c.name)), !c.removed);
    EXPECT_EQ(std::count(removed.begin(), removed.end(), at(c.name)), c.removed ? 1 : 0);
  }
}

TEST_F(FileWriteTest, ReadWholeTellsAMissingFileFromAnUnreadableOne) {
  EXPECT_EQ(FileRead::whole(at("none"), 100).status, FileReadResult::Status::Missing);

  fs::create_directories(at("folder"));
  FileReadResult folder = FileRead::whole(at("folder"), 100);
  EXPECT_EQ(folder.status, FileReadResult::Status::Unreadable);
  EXPECT_FALSE(folder.error.empty());

  put(at("file"), "bytes");
  FileReadResult file = FileRead::whole(at("file"), 100);
  EXPECT_EQ(file.status, FileReadResult::Status::Read);
  EXPECT_EQ(file.bytes, "bytes");

  // A huge file stops being read soon after the limit.
  put(at("huge"), std::string(1 << 20, 'h'));
  // The file has 1048576 bytes and the limit is 1000. The result must hold 1001 to 9191 bytes:
  // more than the limit, so a caller can see from the size that the file was too long, although
  // the status is still Read.
  FileReadResult huge = FileRead::whole(at("huge"), 1000);
  EXPECT_EQ(huge.status, FileReadResult::Status::Read);
  EXPECT_GT(huge.bytes.size(), 1000u);
  EXPECT_LT(huge.bytes.size(), 1000u + 8192u);
}

TEST_F(FileWriteTest, ReadTailGivesTheEndOfAnyRegularFileAndNeverBlocks) {
  put(at("small"), "abc\n");
  // A 3 GB file with a marked end, sparse: reading it whole would take the limit's time.
  {
    std::ofstream(at("sparse")).close();
    // Extends the empty file to 3221225468 bytes without writing data; the 4 bytes appended next
    // make it exactly 3 << 30. Its last 10 bytes are then 6 zeros from the hole and "end\n".
    ASSERT_EQ(::truncate(at("sparse").c_str(), (3ll << 30) - 4), 0);
    std::ofstream(at("sparse"), std::ios::binary | std::ios::app) << "end\n";
  }
  fs::create_directories(at("folder"));
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain open
  // would hang the test.
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    FileReadResult::Status status;
    std::string bytes;
    std::uint64_t size;
  };
  const Case cases[] = {
      {"none", FileReadResult::Status::Missing, "", 0},
      {"small", FileReadResult::Status::Read, "abc\n", 4},
      {"sparse", FileReadResult::Status::Read, std::string(6, '\0') + "end\n", 3ull << 30},
      {"folder", FileReadResult::Status::Unreadable, "", 0},
      {"fifo", FileReadResult::Status::Unreadable, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileReadResult r = FileRead::tail(at(c.name), 10);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.bytes, c.bytes);
    // The size is compared for files that were read; the 0 in the other rows is not checked.
    if (c.status == FileReadResult::Status::Read) {
      EXPECT_EQ(r.fileSize, c.size);
    }
    if (c.status == FileReadResult::Status::Unreadable) {
      EXPECT_FALSE(r.error.empty());
    }
  }
}

}  // namespace
