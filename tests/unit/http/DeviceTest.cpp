/*
 * Tests the engine's device services: where the data folder goes, which files and addresses may be
 * opened, quitting, and the recorded Android calls. These services keep process-wide state, so the
 * fixture clears it before each of its tests, and environment changes are scoped so that they are
 * undone even when a failed assertion leaves a test early. The folder rule is tested twice, once
 * over plain inputs and once through the real settings, environment and file system. For opened
 * files and addresses, each refusal must show up both in the return value and as one error line in
 * the log capture.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/EngineFixture.h"
#include "unit/http/HttpTestSupport.h"
#include "velmora/AndroidBridge.h"
#include "velmora/DataFolder.h"
#include "velmora/Device.h"

namespace {

namespace fs = std::filesystem;
using httptest::TempDir;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // An empty optional removes the variable, which is different from setting it to "".
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before the change, because setenv() and unsetenv() may invalidate
    // the pointer that getenv() returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // A variable that did not exist before is removed again, not left behind as an empty one.
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

class DeviceTest : public vmtest::EngineFixture {
 protected:
  void SetUp() override {
    // Tests compare exact lists and counts, so entries left by an earlier test in the same process
    // would break them.
    vm::Settings::instance().reset();
    vm::Device::clearOpenedUrls();
    vm::AndroidBridge::clearCalls();
  }
  void TearDown() override {
    vm::Settings::instance().reset();
    EngineFixture::TearDown();
  }
};

TEST_F(DeviceTest, DataDirComesFromTheSettingThenXdgThenHomeAndIsCreated) {
  TempDir tmp;
  struct Case {
    const char* name;
    std::string setting;
    std::optional<std::string> xdg;
    std::string expected;
  };
  // The setting is used as the folder itself, without its trailing slash, while the other sources
  // get "velmora" appended. The last two cases share one folder, so the last one also shows that
  // an existing folder is accepted.
  const Case cases[] = {
      {"setting wins", tmp.path + "/from-setting/", tmp.path + "/xdg", tmp.path + "/from-setting"},
      {"xdg", "", tmp.path + "/xdg", tmp.path + "/xdg/velmora"},
      {"relative xdg is ignored", "", "relative/xdg", tmp.path + "/home/.local/share/velmora"},
      {"no xdg", "", std::nullopt, tmp.path + "/home/.local/share/velmora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv home("HOME", tmp.path + "/home");
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    // An empty setting counts as not set, which lets the later cases fall through to the
    // environment.
    vm::Settings::instance().set("data-dir", c.setting);
    std::string dir = vm::Device::dataDir();
    EXPECT_EQ(dir, c.expected);
    EXPECT_TRUE(fs::is_directory(dir));
  }
}

TEST(DataFolderTest, OneRuleDecidesTheFolder) {
  struct Case {
    const char* name;
    // Filled by position; the cases show the order: setting, XDG folder, HOME, home from the
    // passwd entry, current folder, browser storage.
    vm::DataFolder::Inputs in;
    const char* expected;  ///< "" for a refusal
  };
  // Only the setting may be relative: "rel/./d" in "/cwd" becomes "/cwd/rel/d", while a relative
  // XDG folder or home is skipped. A relative setting without a current folder is refused even
  // though a usable home is given, so there is no silent fallback from an explicit choice.
  const Case cases[] = {
      {"setting wins", {"/d/x/", "/xdg", "/home/u", "", "/cwd", ""}, "/d/x"},
      {"relative setting from the current folder",
       {"rel/./d", "/xdg", "/home/u", "", "/cwd", ""},
       "/cwd/rel/d"},
      {"absolute xdg", {"", "/xdg/", "/home/u", "", "/cwd", ""}, "/xdg/velmora"},
      {"relative xdg is ignored",
       {"", "rel/xdg", "/home/u", "", "/cwd", ""},
       "/home/u/.local/share/velmora"},
      {"empty xdg", {"", "", "/home/u/", "", "/cwd", ""}, "/home/u/.local/share/velmora"},
      {"home is the root", {"", "", "/", "", "/cwd", ""}, "/.local/share/velmora"},
      {"no home: the passwd entry",
       {"", "", "", "/pw/u", "/cwd", ""},
       "/pw/u/.local/share/velmora"},
      {"relative home: the passwd entry",
       {"", "", "u", "/pw/u", "/cwd", ""},
       "/pw/u/.local/share/velmora"},
      {"no home anywhere", {"", "rel", "", "", "/cwd", ""}, ""},
      {"relative passwd home", {"", "", "", "pw/u", "/cwd", ""}, ""},
      {"relative setting, current folder unknown", {"rel", "", "/home/u", "", "", ""}, ""},
      {"the browser's storage before xdg",
       {"", "/xdg", "/home/u", "", "/", "/data/"},
       "/data/velmora"},
      {"a setting before the browser's storage", {"/d", "", "", "", "/", "/data"}, "/d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vm::DataFolder f = vm::DataFolder::choose(c.in);
    EXPECT_EQ(f.path, c.expected);
    // Either a folder or a reason, never both, never neither.
    EXPECT_EQ(f.problem.empty(), !f.path.empty()) << f.problem;
  }
  vm::DataFolder none = vm::DataFolder::choose({"", "", "", "", "/cwd", ""});
  // The refusal has to name the option with which the user can solve it.
  EXPECT_NE(none.problem.find("--data-dir"), std::string::npos) << none.problem;
}

TEST_F(DeviceTest, AFolderThatCannotBeMadeIsRefusedWithItsName) {
  TempDir tmp;
  // The stream is a temporary, so the file is written and closed by the end of this line. A plain
  // file in the middle of the path makes creating the folder fail whatever the user's rights are.
  std::ofstream(tmp.path + "/file") << "x";
  vm::Settings::instance().set("data-dir", tmp.path + "/file/data");
  EXPECT_EQ(vm::Device::dataDir(), "");
  std::string problem = vm::Device::dataDirProblem();
  EXPECT_NE(problem.find(tmp.path + "/file/data"), std::string::npos) << problem;
  vm::Settings::instance().set("data-dir", tmp.path + "/good");
  EXPECT_EQ(vm::Device::dataDir(), tmp.path + "/good");
  // A later success clears the stored problem.
  EXPECT_EQ(vm::Device::dataDirProblem(), "");
}

TEST_F(DeviceTest, OpenFileAcceptsOnlyAnExistingFileByItsFullPath) {
  startEngine();
  httptest::LogCapture log;
  std::string dir = (fs::temp_directory_path() / "velmora-open-file").string();
  fs::create_directories(dir);
  std::ofstream(dir + "/page.html") << "<p>hi</p>";
  struct Case {
    std::string path;
    bool accepted;
  };
  const Case cases[] = {
      {dir + "/page.html", true},
      {dir + "/missing.html", false},
      {dir, false},  // a folder
      {"page.html", false},
      {"-" + dir + "/page.html", false},
      {dir + "/page.html\nx", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(vm::Device::openFile(c.path), c.accepted);
  }
  EXPECT_EQ(vm::Device::openedUrls(), std::vector<std::string>{"file://" + dir + "/page.html"});
  // Six of the seven cases are refused, and each, even the empty path, logs one line.
  EXPECT_EQ(log.count(vm::LogKind::Error, "refused"), 6);
  fs::remove_all(dir);
}

TEST_F(DeviceTest, OpenUrlAcceptsOnlyWebAddresses) {
  startEngine();
  httptest::LogCapture log;
  struct Case {
    std::string url;
    bool accepted;
  };
  // The scheme is matched without regard to case and a host is required. Shell characters such as
  // "$(" and ";" are accepted, but white space is not. The last address is 8 + 5000 + 4 = 5012
  // characters long and is refused for its length.
  const Case cases[] = {
      {"https://velmora.example.com/privacy.html", true},
      {"http://127.0.0.1:8360/a?b=1&c=$(touch${IFS}x);d", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://example.com", false},
      {"https://", false},
      {"https:///path-only", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nsecond", false},
      {"", false},
      {"ftp://example.com", false},
      {"https://" + std::string(5000, 'a') + ".com", false},
  };
  int acceptedCount = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 60));
    EXPECT_EQ(vm::Device::openUrl(c.url), c.accepted);
    if (c.accepted) {
      ++acceptedCount;
      EXPECT_EQ(vm::Device::lastOpenedUrl(), c.url);
    }
  }
  EXPECT_EQ(static_cast<int>(vm::Device::openedUrls().size()), acceptedCount);
  EXPECT_EQ(log.count(vm::LogKind::Error, "refused"),
            static_cast<int>(std::size(cases)) - acceptedCount);
}

TEST_F(DeviceTest, DesktopOpenUrlPassesTheAddressAsOneArgumentWithoutAShell) {
  TempDir tmp;
  std::string record = tmp.file("argv.txt"), marker = tmp.file("pwned");
  // A stand-in for xdg-open that writes down how it was called.
  std::string script = tmp.file("xdg-open");
  // The record is written under another name and then moved, so the polling below can't see a
  // half-written file.
  httptest::writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record +
                                  ".tmp' && mv '" + record + ".tmp' '" + record + "'\n");
  fs::permissions(script, fs::perms::owner_all);
  ScopedEnv path("PATH",
                 tmp.path + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"));

  vm::EngineConfig config;
  config.headless = false;
  vm::Engine::instance().init(config);
  if (vm::Engine::instance().headless()) GTEST_SKIP() << "no window backend here";

  // Spaces are refused, so the parts a shell would run are written without them.
  std::string url = "https://example.com/a?q=1;b=$(touch${IFS}" + marker + ")&c=`id`|x";
  ASSERT_TRUE(vm::Device::openUrl(url));
  // The program runs on its own after openUrl() returns, so its record is awaited for about 5
  // seconds at most.
  for (int i = 0; i < 500 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(record));
  // "1" is the argument count: the whole address arrived as a single argument, with nothing
  // expanded.
  EXPECT_EQ(httptest::readFile(record), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(DeviceTest, QuitAsksTheEngineToStop) {
  startEngine();
  EXPECT_FALSE(vm::Engine::instance().quitRequested());
  vm::Device::quit();
  EXPECT_TRUE(vm::Engine::instance().quitRequested());
  EXPECT_FALSE(vm::Device::isEditor());
}

// Both calls return false yet are recorded in order; the created flag tells createAndCall() from
// callStatic().
TEST_F(DeviceTest, AndroidBridgeRecordsCallsAndReportsThatNothingRan) {
  httptest::LogCapture log;
  EXPECT_FALSE(vm::AndroidBridge::available());
  EXPECT_FALSE(vm::AndroidBridge::createAndCall("com.velmora.game.App", "initADSDK"));
  EXPECT_FALSE(vm::AndroidBridge::callStatic("com.velmora.game.Util", "ping"));
  auto calls = vm::AndroidBridge::calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].className, "com.velmora.game.App");
  EXPECT_EQ(calls[0].method, "initADSDK");
  EXPECT_TRUE(calls[0].created);
  EXPECT_EQ(calls[1].method, "ping");
  EXPECT_FALSE(calls[1].created);
  EXPECT_EQ(log.count(vm::LogKind::Log, "initADSDK"), 1);
  vm::AndroidBridge::clearCalls();
  EXPECT_TRUE(vm::AndroidBridge::calls().empty());
}

}  // namespace
