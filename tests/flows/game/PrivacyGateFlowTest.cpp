// The first run's privacy gate on the real game: the dialog, agreeing (kept for later runs,
// which start the ads at once), declining (the app quits, nothing saved) and the two links.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "app/MainView.h"
#include "flows/game/GameFlow.h"
#include "home/GameView.h"
#include "home/LoginView.h"
#include "home/YinSDialog.h"
#include "services/ADTool.h"
#include "support/GameBoot.h"
#include "velmora/Device.h"

namespace {

using gameflow::play;

class PrivacyGateFlow : public ::testing::Test {
 protected:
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
  play(game, "frames 20\ntap @btn_ok\n");
  auto* dialog = game.find<YinSDialog>();
  EXPECT_FALSE(dialog->isShow);
  EXPECT_EQ(GameManager::Instance().privacyAgree, 1);
  EXPECT_EQ(adContext(), game.mainView()) << "consent starts the SDK and the video loading";
  ASSERT_TRUE(gameflow::exists(gameFile()));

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
  EXPECT_EQ(vm::Device::openedUrls().size(), 1u) << "the dialog's veil takes the tap";
  play(game, "tap @btn_ok\ntap @btn_policy\n");
  EXPECT_EQ(vm::Device::lastOpenedUrl(), "https://pages.example.org/privacy.html");
  nlohmann::json after = GameManager::Instance().toDumpJson();
  after["privacyAgree"] = 0;
  after["localManager"] = before["localManager"];
  after["heartTime"] = before["heartTime"];
  EXPECT_EQ(after, before);
}

TEST_F(PrivacyGateFlow, APageAddressThatIsNotHttpsIsNotOpened) {
  game.options().settings = {{"agreement-url", "http://docs.example.org/agreement"}};
  ASSERT_TRUE(game.start(1));
  play(game, "frames 20\ntap @btn_ys\n");
  EXPECT_TRUE(vm::Device::openedUrls().empty());
}

}  // namespace
