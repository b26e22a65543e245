/*
 * Checks how the device layer picks the data folder, which files and addresses it agrees to open,
 * how it hands an address to the desktop, and what quitting and the Android bridge do here. The
 * layer records opened addresses and bridge calls in static lists, and the tests compare those
 * lists and the captured error log with tables of inputs. Settings and both lists outlive a test,
 * so the fixture clears them first. Environment variables are changed only for a scope.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/EngineFixture.h"
#include "unit/http/HttpTestSupport.h"
#include "velmora/AndroidBridge.h"
#include "velmora/Device.h"

namespace {

namespace fs = std::filesystem;
using httptest::TempDir;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // Sets the variable, or removes it when there is no value. Only the name's pointer is kept, so
  // the name must outlive the object; string literals do.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied, since the pointer from getenv may not survive the change below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, which differs from being set to an
    // empty text.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class DeviceTest : public vmtest::EngineFixture {
 protected:
  void SetUp() override {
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
  // get a velmora subfolder. A relative XDG path counts as absent, so that row falls back to the
  // home folder like the last one.
  const Case cases[] = {
      {"setting wins", tmp.path + "/from-setting/", tmp.path + "/xdg", tmp.path + "/from-setting"},
      {"xdg", "", tmp.path + "/xdg", tmp.path + "/xdg/velmora"},
      {"relative xdg is ignored", "", "relative/xdg", tmp.path + "/home/.local/share/velmora"},
      {"no xdg", "", std::nullopt, tmp.path + "/home/.local/share/velmora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // HOME points into the temporary folder for one row only, so nothing is created in the real
    // home.
    ScopedEnv home("HOME", tmp.path + "/home");
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    // The rows with an empty setting must behave as if it were not set.
    vm::Settings::instance().set("data-dir", c.setting);
    std::string dir = vm::Device::dataDir();
    EXPECT_EQ(dir, c.expected);
    EXPECT_TRUE(fs::is_directory(dir));
  }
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
  // Only the first row names an existing file by a path that starts at the root. The others are
  // missing, a folder, relative, preceded by a dash, broken by a newline or empty.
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
  // Seven rows with one accepted leave six refusals, each logged once.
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
  // The scheme may be in any case but must be http or https, and a host has to follow it. Spaces
  // and newlines are refused, and so is the last address with its 5012 characters. Shell
  // characters in the second row are fine, as the address is passed on unchanged.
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
    // Cut to 60 characters so that the very long address does not flood the output.
    SCOPED_TRACE(c.url.substr(0, 60));
    EXPECT_EQ(vm::Device::openUrl(c.url), c.accepted);
    if (c.accepted) {
      ++acceptedCount;
      EXPECT_EQ(vm::Device::lastOpenedUrl(), c.url);
    }
  }
  EXPECT_EQ(static_cast<int>(vm::Device::openedUrls().size()), acceptedCount);
  // With 13 rows and 3 accepted, 10 refusals are expected.
  EXPECT_EQ(log.count(vm::LogKind::Error, "refused"),
            static_cast<int>(std::size(cases)) - acceptedCount);
}

TEST_F(DeviceTest, DesktopOpenUrlPassesTheAddressAsOneArgumentWithoutAShell) {
  TempDir tmp;
  std::string record = tmp.file("argv.txt"), marker = tmp.file("pwned");
  // A stand-in for xdg-open that writes down how it was called.
  std::string script = tmp.file("xdg-open");
  // Writes the argument count and the first argument to a temporary name and then renames it, so
  // the record is complete as soon as it exists.
  httptest::writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record +
                                  ".tmp' && mv '" + record + ".tmp' '" + record + "'\n");
  fs::permissions(script, fs::perms::owner_all);
  // The folder goes in front of the old PATH, so this xdg-open is found before an installed one.
  ScopedEnv path("PATH",
                 tmp.path + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"));

  vm::EngineConfig config;
  config.headless = false;
  vm::Engine::instance().init(config);
  // The engine may come up headless even though a window was asked for; this path cannot be tested
  // then.
  if (vm::Engine::instance().headless()) GTEST_SKIP() << "no window backend here";

  // Spaces are refused, so the parts a shell would run are written without them.
  std::string url = "https://example.com/a?q=1;b=$(touch${IFS}" + marker + ")&c=`id`|x";
  ASSERT_TRUE(vm::Device::openUrl(url));
  // The opener runs as a separate process, so the test polls for up to 5 s.
  for (int i = 0; i < 500 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(record));
  // One argument, equal to the address byte for byte.
  EXPECT_EQ(httptest::readFile(record), "1\n" + url + "\n");
  // A shell would have run the touch command inside the address and created this file.
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(DeviceTest, QuitAsksTheEngineToStop) {
  startEngine();
  EXPECT_FALSE(vm::Engine::instance().quitRequested());
  vm::Device::quit();
  EXPECT_TRUE(vm::Engine::instance().quitRequested());
  EXPECT_FALSE(vm::Device::isEditor());
}

TEST_F(DeviceTest, AndroidBridgeRecordsCallsAndReportsThatNothingRan) {
  httptest::LogCapture log;
  // Without a bridge both kinds of call report false, yet they are still recorded in order;
  // created tells createAndCall from callStatic.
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
