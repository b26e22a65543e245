// The first run's privacy gate on the real game: the dialog, agreeing (kept for later runs,
// which start the ads at once), declining (the app quits, nothing saved) and the two links.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/MainView.h"
#include "core/GameManager.h"
#include "flows/game/GameFlow.h"
#include "home/GameView.h"
#include "home/LoginView.h"
#include "home/PageDialog.h"
#include "home/YinSDialog.h"
#include "services/ADTool.h"
#include "support/GameBoot.h"
#include "velmora/Device.h"
#include "velmora/Settings.h"

namespace {

using gameflow::play;
namespace fs = std::filesystem;

// Boots the real game, answers the first-run consent question by script and checks what each
// answer leaves behind: the save file, the ad context, the addresses handed to the page opener.
// Some tests restart the game to see what the next run finds. Tests about links call pageOpener
// before start, because it swaps the process's PATH for a private folder holding at most a stub
// opener. TearDown undoes that swap, so later tests in the same process find the old PATH.
class PrivacyGateFlow : public ::testing::Test {
 protected:
  void TearDown() override {
    // Empty unless pageOpener ran, so tests that never touched PATH skip this.
    if (!savedPath.empty()) setenv("PATH", savedPath.c_str(), 1);
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of TearDown.
    if (!binDir.empty()) fs::remove_all(binDir, ec);
  }
  /// Puts the desktop's page opener on the PATH, or takes every program off it.
  void pageOpener(bool present) {
    // Recorded on the first call only; a second call would otherwise save the stub folder as the
    // original. An unset PATH comes back as /usr/bin.
    if (savedPath.empty()) savedPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin";
    std::string pattern = (fs::temp_directory_path() / "velmora-bin-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer. On failure
    // the helper returns here with binDir and PATH unchanged.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    binDir = pattern;
    if (present) {
      // The temporary stream closes at the end of this statement, so the script is complete before
      // it is made executable. Exit status 0 stands for a page that opened.
      std::ofstream(binDir + "/xdg-open") << "#!/bin/sh\nexit 0\n";
      fs::permissions(binDir + "/xdg-open", fs::perms::owner_all);
    }
    // Replaces PATH instead of extending it, so a desktop's own xdg-open cannot be found. The stub
    // still runs because it names /bin/sh by its full path.
    setenv("PATH", binDir.c_str(), 1);
  }
  // A missing dialog and a hidden one both give "", so comparing with "" means that no page is on
  // show.
  std::string pageShown() const {
    auto* page = game.find<PageDialog>();
    return page && page->isShow ? page->txt_title->text : "";
  }
  std::string savedPath, binDir;
  std::string gameFile() const { return game.dataDir() + "/gamejm.json"; }
  vm::Component* adContext() const { return ADTool::context.get().get(); }

  vmtest::GameBoot game;
};

TEST_F(PrivacyGateFlow, FirstRunAsksWithAPopInOverTheLoginScreenAndStartsNothing) {
  ASSERT_TRUE(game.start(1));
  auto* login = game.find<LoginView>();
  auto* home = game.find<GameView>();
  auto* dialog = game.find<YinSDialog>();
  ASSERT_TRUE(login && home && dialog);
  EXPECT_TRUE(login->isShow);
  EXPECT_FALSE(home->isShow);
  // The hidden screen is parked far to the side, so its position is checked as well as its flag.
  EXPECT_FLOAT_EQ(home->node()->worldPosition().x, 10000);
  ASSERT_TRUE(dialog->isShow);
  ASSERT_TRUE(dialog->animCtn);
  EXPECT_LT(dialog->animCtn->localScale().x, 0.5f) << "the dialog pops in from nothing";
  game.frames(30);
  EXPECT_FLOAT_EQ(dialog->animCtn->localScale().x, 1);
  EXPECT_EQ(adContext(), nullptr) << "no consent yet: the ad SDK must not start";
  EXPECT_FALSE(gameflow::exists(gameFile()));
  play(game,
       "expect text @title 用户协议与隐私政策\nexpect active @btn_ok\nexpect active @btn_cancel\n");
}

TEST_F(PrivacyGateFlow, AgreeingIsSavedAndTheNextRunStartsTheAdsBeforeItsFirstFrame) {
  ASSERT_TRUE(game.start(1));
  // The 20 frames let the dialog grow before the tap has to hit its button.
  play(game, "frames 20\ntap @btn_ok\n");
  auto* dialog = game.find<YinSDialog>();
  EXPECT_FALSE(dialog->isShow);
  EXPECT_EQ(GameManager::Instance().privacyAgree, 1);
  EXPECT_EQ(adContext(), game.mainView()) << "consent starts the SDK and the video loading";
  ASSERT_TRUE(gameflow::exists(gameFile()));

  // Restarting with 0 frames stops before the first-frame hook. The null context shows that
  // nothing carried over from the run before, and the single frame that follows sets it.
  ASSERT_TRUE(game.restart(0));
  EXPECT_EQ(adContext(), nullptr);
  game.frames(1);
  EXPECT_EQ(GameManager::Instance().privacyAgree, 1);
  EXPECT_EQ(adContext(), game.mainView())
      << "with earlier consent the root starts the SDK itself in its first-frame hook";
  EXPECT_FALSE(game.find<YinSDialog>()->isShow);
  play(game, "expect inactive @btn_ok\nexpect active @btn_start\nexpect active @btn_policy\n");
}

TEST_F(PrivacyGateFlow, DecliningQuitsSavesNothingAndTheNextRunAsksAgain) {
  ASSERT_TRUE(game.start(1));
  // Called directly instead of through play because the test needs the result's quit flag.
  vm::ScriptResult r = game.script("frames 20\ntap @btn_cancel\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.quit);
  EXPECT_TRUE(game.quitRequested());
  EXPECT_EQ(GameManager::Instance().privacyAgree, 0);
  EXPECT_FALSE(gameflow::exists(gameFile()));
  EXPECT_EQ(adContext(), nullptr);

  ASSERT_TRUE(game.restart(1));
  EXPECT_TRUE(game.find<YinSDialog>()->isShow);
}

TEST_F(PrivacyGateFlow, TheLinksOpenTheirPagesAndLeaveTheGameAsItWas) {
  pageOpener(true);
  game.options().settings = {{"privacy-url", "https://pages.example.org/privacy.html"},
                             {"agreement-url", "https://docs.example.org/agreement"}};
  ASSERT_TRUE(game.start(1));
  nlohmann::json before = GameManager::Instance().toDumpJson();
  play(game, "frames 20\ntap @btn_ys\n");
  EXPECT_EQ(vm::Device::openedUrls(),
            std::vector<std::string>{"https://docs.example.org/agreement"});
  EXPECT_TRUE(game.find<YinSDialog>()->isShow) << "the dialog stays open";

  // The policy link lies under the open dialog; after consent it is reachable.
  play(game, "tap @btn_policy\n");
  // Still one address, the agreement's from the tap before.
  EXPECT_EQ(vm::Device::openedUrls().size(), 1u) << "the dialog's veil takes the tap";
  play(game, "tap @btn_ok\ntap @btn_policy\n");
  EXPECT_EQ(vm::Device::lastOpenedUrl(), "https://pages.example.org/privacy.html");
  nlohmann::json after = GameManager::Instance().toDumpJson();
  // Consent turned this from 0 to 1, so it is set back before comparing. The next two entries may
  // change while the game runs and are copied from the earlier dump; a difference anywhere else
  // fails the test.
  after["privacyAgree"] = 0;
  after["localManager"] = before["localManager"];
  after["heartTime"] = before["heartTime"];
  EXPECT_EQ(after, before);
}

TEST_F(PrivacyGateFlow, APageAddressThatIsNotHttpsIsNotOpenedButTheShippedCopyShows) {
  pageOpener(true);
  game.options().settings = {{"agreement-url", "http://docs.example.org/agreement"}};
  ASSERT_TRUE(game.start(1));
  play(game, "frames 20\ntap @btn_ys\nwait 0.4\n");
  EXPECT_TRUE(vm::Device::openedUrls().empty());
  EXPECT_EQ(pageShown(), "用户协议");
}

TEST_F(PrivacyGateFlow, ByDefaultTheShippedPagesOpenInTheBrowser) {
  pageOpener(true);
  ASSERT_TRUE(game.start(1));
  play(game, "frames 20\ntap @btn_ys\ntap @btn_ok\ntap @btn_policy\n");
  std::string res = vm::Settings::instance().get("resource-dir");
  // The order follows the taps: the agreement from inside the dialog, then the policy once consent
  // has closed it.
  EXPECT_EQ(vm::Device::openedUrls(),
            (std::vector<std::string>{"file://" + res + "/pages/agreement.html",
                                      "file://" + res + "/pages/privacy.html"}));
  EXPECT_EQ(pageShown(), "");
}

TEST_F(PrivacyGateFlow, AnOpenerThatStartsButFailsShowsThePageInTheGameInstead) {
  pageOpener(true);
  // Only the policy has a web address here, so the agreement link falls back to the shipped file.
  // The two taps thus cover a failing opener for both kinds of address.
  game.options().settings = {{"page-opener-fails", "1"},
                             {"privacy-url", "https://pages.example.org/privacy.html"}};
  ASSERT_TRUE(game.start(1));
  play(game, "frames 20\ntap @btn_ys\n");
  std::string res = vm::Settings::instance().get("resource-dir");
  EXPECT_EQ(vm::Device::openedUrls(),
            std::vector<std::string>{"file://" + res + "/pages/agreement.html"});
  // The failure is heard from the opener's watcher in a later frame.
  auto shownSoon = [&](const std::string& title) {
    // The opener's result arrives in real time, not game time, so the limit is five seconds on the
    // wall clock. Each turn runs one frame to let the game notice the result.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pageShown() != title && std::chrono::steady_clock::now() < end) {
      game.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Compared once more, so a title that appears on the last frame counts even if the limit has
    // passed.
    return pageShown() == title;
  };
  EXPECT_TRUE(shownSoon("用户协议"));
  EXPECT_TRUE(game.find<YinSDialog>()->isShow) << "the privacy question is still open under it";
  play(game, "wait 0.4\ntap @btn_close\nframes 2\n");  // after the pop-in
  EXPECT_EQ(pageShown(), "");
  play(game, "tap @btn_ok\ntap @btn_policy\n");
  EXPECT_EQ(GameManager::Instance().privacyAgree, 1);
  EXPECT_EQ(vm::Device::lastOpenedUrl(), "https://pages.example.org/privacy.html");
  EXPECT_TRUE(shownSoon("隐私政策")) << "an address the opener fails on: the shipped copy";
}

TEST_F(PrivacyGateFlow, WithoutABrowserThePagesShowInTheGame) {
  pageOpener(false);
  ASSERT_TRUE(game.start(1));
  play(game, "frames 20\ntap @btn_ys\nwait 0.4\n");
  // With no opener to start, no address is recorded, unlike an opener that starts and then fails.
  EXPECT_TRUE(vm::Device::openedUrls().empty());
  ASSERT_EQ(pageShown(), "用户协议");
  // A phrase from the body shows that the page's text was loaded, not just its title.
  EXPECT_NE(game.find<PageDialog>()->txt_body->text.find("激励视频"), std::string::npos);
  EXPECT_TRUE(game.find<YinSDialog>()->isShow) << "the privacy question is still open under it";
  play(game, "tap @btn_close\nframes 2\n");
  EXPECT_EQ(pageShown(), "");
  play(game, "tap @btn_ok\ntap @btn_policy\nwait 0.4\n");
  EXPECT_EQ(pageShown(), "隐私政策");
  EXPECT_EQ(GameManager::Instance().privacyAgree, 1);
}

}  // namespace
