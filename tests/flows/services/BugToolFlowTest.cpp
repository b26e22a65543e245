/*
 * Runs the BugTool component in a started engine and follows logged errors from the file in the
 * data folder, through the upload to a local report server, to the file's deletion. A test that
 * uploads starts its server first, then creates the collector, logs through vm::Log and steps
 * frames until the expected state appears. Settings and GameManager are global, so the fixture
 * resets both before and after each test. The fixture also subscribes to the log itself, which
 * lets tests count the errors that the collector's own trouble adds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DevServer.h"
#include "core/GameManager.h"
#include "services/BugTool.h"
#include "support/EngineFixture.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A port nothing listens on: bound once, then released.
int freePort() {
  // Port 0 lets the system choose an unused port; stopping the probe gives it up again, so a later
  // connection to it is refused. If the probe cannot start, port 1 stands in.
  vm::DevServerOptions options;
  options.port = 0;
  options.storage = (fs::temp_directory_path() / "velmora-bugtool-probe").string();
  vm::DevServer probe(options);
  if (!probe.start()) return 1;
  int port = probe.port();
  probe.stop();
  return port;
}

class BugToolFlowTest : public vmtest::EngineFixture {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests do not share files, and remove_all clears what
    // an interrupted run left behind.
    dir = fs::temp_directory_path() /
          ("velmora-bugtool-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    // The data folder is a subfolder because serve() stores uploads beside it: a test can then
    // require the data folder to be empty without seeing the server's files.
    fs::create_directories(dir / "data");
    vm::Settings::instance().reset();
    vm::Settings::instance().set("data-dir", (dir / "data").string());
    GameManager::ResetForTests();
    GameManager::Instance().privacyAgree = 1;  // the player agreed: reports are kept and sent
    startEngine();
    subscription =
        vm::Log::subscribe([this](const std::string& text, const std::string&, vm::LogKind kind) {
          // One test logs from a worker thread, so the list is locked here and wherever tests read
          // it.
          std::lock_guard lock(mutex);
          if (kind >= vm::LogKind::Error) errors.push_back(text);
        });
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed before anything it uses goes away.
    vm::Log::unsubscribe(subscription);
    EngineFixture::TearDown();
    server.reset();  // after the engine: no reply is left in flight
    GameManager::ResetForTests();
    vm::Settings::instance().reset();
    fs::remove_all(dir);
  }

  // Port and storage are overwritten, so callers set just the behaviour they want, such as delayMs
  // or errCode. A second call replaces the server and ends the life of the earlier reference. The
  // start is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
  vm::DevServer& serve(vm::DevServerOptions options = {}) {
    options.port = 0;
    options.storage = (dir / "uploads").string();
    server = std::make_unique<vm::DevServer>(options);
    EXPECT_TRUE(server->start()) << server->error();
    vm::Settings::instance().set("report-server", server->baseUrl());
    return *server;
  }
  // The returned tool belongs to its node under the engine's root; destroying that node ends the
  // collection.
  BugTool* collector() {
    auto node = vm::Node::create("BugTool");
    auto* tool = node->addComponent<BugTool>();
    node->setParent(vm::Engine::instance().root());
    return tool;
  }
  // Steps frames until the condition holds or the wall-clock limit passes. The condition is tested
  // first, so one that already holds runs no frame. The short sleep gives the server's replies
  // real time to arrive between fast headless frames.
  bool runUntil(const std::function<bool()>& done, double seconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // For proving that something does not happen: there is no condition to wait for, so a fixed
  // number of frames runs, and settle(20) lasts at least 40 ms.
  void settle(int count) {
    for (int i = 0; i < count; ++i) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  fs::path errorFile() const { return dir / "data" / BugTool::errorFile; }
  fs::path crashFile() const { return dir / "data" / BugTool::crashFile; }
  // Reads through the current server, so serve() must have been called.
  std::vector<std::string> stored() const {
    std::vector<std::string> out;
    for (auto& f : server->storedFiles()) out.push_back(readFile(f));
    return out;
  }
  size_t errorCount() {
    std::lock_guard lock(mutex);
    return errors.size();
  }

  fs::path dir;
  std::unique_ptr<vm::DevServer> server;
  int subscription = 0;
  std::mutex mutex;
  // Guarded by mutex; texts of kind Error and above, in the order they came.
  std::vector<std::string> errors;
};

TEST_F(BugToolFlowTest, AnErrorIsWrittenUploadedAndDeletedOnceConfirmed) {
  auto& s = serve();
  collector();
  vm::Log::error("boom");
  // No frame has run since the error was logged: on the main thread the file is written within the
  // log call.
  ASSERT_TRUE(fs::exists(errorFile()));
  EXPECT_EQ(readFile(errorFile()),
            "boom\n\n");  // the text, the (empty) stack, the entry's line break
  // Deletion follows the server's confirmation, so once the file is gone the upload can be
  // inspected without another wait.
  ASSERT_TRUE(runUntil([&] { return !fs::exists(errorFile()); }));
  ASSERT_EQ(s.storedFiles().size(), 1u);
  EXPECT_EQ(stored()[0], "boom\n\n");
  EXPECT_EQ(fs::path(s.storedFiles()[0]).filename().string().find("error_log"), 0u);

  vm::Log::exception("bad index", "GK1004 update");
  // The confirmed first entry was deleted with its file, so this one starts a new file. Here the
  // stack is not empty and takes the second line.
  EXPECT_EQ(readFile(errorFile()), "bad index\nGK1004 update\n");
  ASSERT_TRUE(runUntil([&] { return !fs::exists(errorFile()); }));
  EXPECT_EQ(s.storedFiles().size(), 2u);
}

TEST_F(BugToolFlowTest, BeforeConsentNothingIsWrittenOrSentAndTheNewestEntriesWait) {
  auto& s = serve();
  GameManager::Instance().privacyAgree = 0;
  collector();
  // Of the 70 entries, 0 to 5 are dropped and 6 to 69 are kept, which makes 64 waiting entries.
  for (int i = 0; i < 70; ++i) vm::Log::error("early " + std::to_string(i));
  settle(20);
  EXPECT_TRUE(fs::is_empty(dir / "data")) << "nothing in the data folder before consent";
  EXPECT_TRUE(s.storedFiles().empty());

  // No further error is logged: the consent alone, noticed while frames run, must release the
  // waiting entries.
  GameManager::Instance().privacyAgree = 1;
  // The waiting entries go up together, in one upload.
  ASSERT_TRUE(runUntil([&] { return !s.storedFiles().empty() && !fs::exists(errorFile()); }));
  EXPECT_EQ(s.storedFiles().size(), 1u);
  bool whole = false;
  for (const std::string& upload : stored()) {
    // The line break in the pattern matters: without it, "early 5" would also match "early 50" to
    // "early 59", which are kept.
    EXPECT_EQ(upload.find("early 5\n"), std::string::npos) << "the oldest went past the cap";
    whole = whole || (upload.find("early 6\n") != std::string::npos &&
                      upload.find("early 69\n") != std::string::npos);
  }
  EXPECT_TRUE(whole) << "the held entries reach the server once the player agreed";
}

// A server that never confirms used to make the file, and every upload, grow without end.
TEST_F(BugToolFlowTest, EntriesAndTheFileAreCappedKeepingTheNewestAndOwnerOnly) {
  vm::DevServerOptions refusing;
  // A refused upload leaves the file in place, so it keeps growing from one entry to the next and
  // reaches the cap.
  refusing.errCode = 1;
  serve(refusing);
  collector();
  // 3 << 20 is 3,145,728 characters, long enough for a single entry to be shortened and marked
  // with "(cut, ".
  std::string huge(3u << 20, 'x');
  for (int i = 0; i < 3; ++i) vm::Log::error("start " + std::to_string(i) + " " + huge);
  ASSERT_TRUE(fs::exists(errorFile()));
  EXPECT_LE(fs::file_size(errorFile()), BugTool::kMaxFileBytes);
  std::string text = readFile(errorFile());
  EXPECT_NE(text.find("start 2 x"), std::string::npos) << "the newest entry stays";
  EXPECT_NE(text.find("(cut, "), std::string::npos);
  // Each line is a little over 4,000 bytes, about 800 kB together, which pushes the earlier
  // "start" entries out of the file.
  for (int i = 0; i < 200; ++i)
    vm::Log::error("line " + std::to_string(i) + std::string(4000, 'y'));
  EXPECT_LE(fs::file_size(errorFile()), BugTool::kMaxFileBytes);
  text = readFile(errorFile());
  EXPECT_EQ(text.find("start 0"), std::string::npos) << "the oldest entries went first";
  EXPECT_NE(text.find("line 199"), std::string::npos);
  // rfind with position 0 matches at the very start only. A trim in the middle of an entry would
  // leave a run of "y" there instead.
  EXPECT_EQ(text.rfind("line ", 0), 0u) << "trimmed at a line start";
  EXPECT_EQ(fs::status(errorFile()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// A huge log (a foreign one, or left by an old version) used to be read from its start, so the
// trim kept old bytes and lost the entry just written.
TEST_F(BugToolFlowTest, AHugeLogIsTrimmedFromItsEndKeepingTheNewEntryWhole) {
  auto& s = serve();
  collector();
  struct Case {
    const char* name;
    std::string end;  // what the 2 GB file ends with (the rest is zero bytes, sparse)
  };
  std::string lines;
  // Twice the cap, so the part kept by the trim lies wholly within these lines and does not reach
  // the zero bytes before them.
  for (int i = 0; lines.size() < BugTool::kMaxFileBytes * 2; ++i)
    lines += "old " + std::to_string(i) + "\nat somewhere\n";
  const Case cases[] = {
      {"no line break at all", ""},
      {"old lines at its end", lines},
  };
  size_t uploads = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::ofstream(errorFile()).close();
      // The size is reduced by the ending that is appended next, so both cases come to exactly 2
      // GiB. Resizing avoids writing the zeros out.
      fs::resize_file(errorFile(), (2ull << 30) - c.end.size());
      std::ofstream(errorFile(), std::ios::binary | std::ios::app) << c.end;
    }
    vm::Log::exception("boom at level 1004", "GK1004 update");
    const std::string entry = "boom at level 1004\nGK1004 update\n";
    std::string text = readFile(errorFile());
    EXPECT_LE(text.size(), BugTool::kMaxFileBytes);
    ASSERT_GE(text.size(), entry.size());
    EXPECT_EQ(text.substr(text.size() - entry.size()), entry);
    if (c.end.empty()) {
      // Without a line break in the old content there is no line start to keep from, so the new
      // entry alone remains.
      EXPECT_EQ(text, entry);
    } else {
      EXPECT_EQ(text.rfind("old ", 0), 0u) << "kept from a line start";
      EXPECT_NE(text.find("old "), text.size() - entry.size());
      EXPECT_EQ(text.find('\0'), std::string::npos);
    }
    // Both cases share one server, so its stored files add up and each case waits for one more.
    ASSERT_TRUE(runUntil([&] { return s.storedFiles().size() == uploads + 1; }));
    ++uploads;
    auto up = stored();
    EXPECT_EQ(std::count(up.begin(), up.end(), text), 1) << "the upload is the trimmed file";
    // The next case builds its own file at the same path; a late deletion from this case would
    // remove it.
    ASSERT_TRUE(runUntil([&] { return !fs::exists(errorFile()); }));
  }
}

TEST_F(BugToolFlowTest, WarningsAndPlainLinesAreIgnored) {
  auto& s = serve();
  collector();
  vm::Log::warning("careful");
  vm::Log::log("hello");
  settle(20);
  EXPECT_FALSE(fs::exists(errorFile()));
  EXPECT_EQ(s.requestCount(), 0);
}

TEST_F(BugToolFlowTest, TwoErrorsBeforeTheFirstReplyUploadWhatWasWrittenSoFar) {
  vm::DevServerOptions options;
  // The delay holds back the first reply, so the file still has its first entry when the second is
  // added and uploaded.
  options.delayMs = 150;
  auto& s = serve(options);
  collector();
  vm::Log::error("first");
  vm::Log::error("second");
  EXPECT_EQ(readFile(errorFile()), "first\n\nsecond\n\n");
  ASSERT_TRUE(runUntil([&] { return s.storedFiles().size() == 2; }));
  auto files = stored();
  // Ordered by size, 7 bytes before 15, so the check does not depend on the order in which the
  // server lists its files.
  std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.size() < b.size(); });
  EXPECT_EQ(files[0], "first\n\n");
  EXPECT_EQ(files[1], "first\n\nsecond\n\n");
  ASSERT_TRUE(runUntil([&] { return !fs::exists(errorFile()); }));
}

TEST_F(BugToolFlowTest, ARefusedUploadKeepsTheFileForTheNextEntry) {
  vm::DevServerOptions options;
  options.errCode = 1;
  auto& s = serve(options);
  collector();
  vm::Log::error("one");
  ASSERT_TRUE(runUntil([&] { return s.requestCount() == 1; }));
  // The request count rises before the reply has been handled; these frames let the refusal arrive
  // before the file is checked.
  settle(10);
  EXPECT_EQ(readFile(errorFile()), "one\n\n");
  vm::Log::error("two");
  ASSERT_TRUE(runUntil([&] { return s.requestCount() == 2; }));
  settle(10);
  EXPECT_EQ(readFile(errorFile()), "one\n\ntwo\n\n");
}

TEST_F(BugToolFlowTest, AnUnreachableOrGarbledServerKeepsTheFileWithoutFeedingItself) {
  struct Case {
    const char* name;
    bool reachable;
    bool nonJson;
  } cases[] = {{"unreachable", false, false}, {"not JSON", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before leaves its unconfirmed file behind, which would otherwise come before "lost"
    // in this one.
    fs::remove(errorFile());
    vm::DevServer* s = nullptr;
    if (c.reachable) {
      vm::DevServerOptions options;
      options.nonJson = c.nonJson;
      s = &serve(options);
    } else {
      vm::Settings::instance().set("report-server",
                                   "http://127.0.0.1:" + std::to_string(freePort()));
    }
    BugTool* tool = collector();
    size_t before = errorCount();
    vm::Log::error("lost");
    if (s) {
      ASSERT_TRUE(runUntil([&] { return s->requestCount() == 1; }));
    }
    settle(60);
    EXPECT_EQ(readFile(errorFile()), "lost\n\n");
    if (s) {
      // Still one request after 60 frames: an error logged about the bad reply must not start
      // another upload, or the collector would go on feeding itself.
      EXPECT_EQ(s->requestCount(), 1);
    }
    // The reply's own trouble may reach the log once, but is not collected again.
    EXPECT_LE(errorCount() - before, 2u);
    // A collector left over from this case would also pick up the next case's error.
    vm::Node::destroy(tool->node());
    frames(1);
  }
}

TEST_F(BugToolFlowTest, ANotWritableDataDirectoryReportsOnceAndStops) {
  auto& s = serve();
  // A regular file in the middle of the path makes it impossible to create the data folder below
  // it.
  std::ofstream(dir / "blocker") << "a file where a directory should be";
  vm::Settings::instance().set("data-dir", (dir / "blocker" / "data").string());
  collector();
  size_t before = errorCount();
  vm::Log::error("cannot land");
  settle(10);
  std::vector<std::string> seen;
  {
    std::lock_guard lock(mutex);
    seen.assign(errors.begin() + static_cast<std::ptrdiff_t>(before), errors.end());
  }
  int failures = 0;
  for (auto& e : seen)
    if (e.rfind("Failed to write to file: ", 0) == 0) ++failures;
  // The failure is itself logged as an error. If it were collected, it would fail to be written
  // again and repeat, so exactly one such line is allowed.
  EXPECT_EQ(failures, 1);
  EXPECT_LT(seen.size(), 5u);
  EXPECT_EQ(s.requestCount(), 0);
}

TEST_F(BugToolFlowTest, UnhandledErrorsGoToTheCrashFile) {
  auto& s = serve();
  collector();
  // Unhandled errors take the same route of write, upload and delete, but through a file of their
  // own, so the error file must not appear.
  vm::Log::reportUnhandled("std::runtime_error: out of range", "#0 main");
  ASSERT_TRUE(fs::exists(crashFile()));
  EXPECT_EQ(readFile(crashFile()), "std::runtime_error: out of range\n#0 main\n");
  EXPECT_FALSE(fs::exists(errorFile()));
  ASSERT_TRUE(runUntil([&] { return !fs::exists(crashFile()); }));
  ASSERT_EQ(s.storedFiles().size(), 1u);
  EXPECT_EQ(fs::path(s.storedFiles()[0]).filename().string().find("crash_log"), 0u);
}

TEST_F(BugToolFlowTest, LinesFromOtherThreadsAreWrittenOnTheMainThread) {
  auto& s = serve();
  collector();
  // Joined at once, so the line has certainly been logged before the check below, while no frame
  // has yet run on the main thread.
  std::thread([] { vm::Log::error("from a worker"); }).join();
  EXPECT_FALSE(
      fs::exists(errorFile()));  // nothing touches files or the network off the main thread
  // The next frame takes over the worker's line and writes it.
  frames(1);
  EXPECT_EQ(readFile(errorFile()), "from a worker\n\n");
  ASSERT_TRUE(runUntil([&] { return s.storedFiles().size() == 1; }));
}

TEST_F(BugToolFlowTest, CreationAnnouncesTheCollection) {
  std::vector<std::string> lines;
  // Subscribed before the collector is created, because the announcement is made during its
  // creation.
  int id = vm::Log::subscribe([&](const std::string& text, const std::string&, vm::LogKind kind) {
    if (kind == vm::LogKind::Log) lines.push_back(text);
  });
  collector();
  vm::Log::unsubscribe(id);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "开启bug收集");
}

}  // namespace
