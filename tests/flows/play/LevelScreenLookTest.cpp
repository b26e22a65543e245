// The level screen with each of its dialogs open, on the packaged resources, photographed
// through the script runner as a player sees it. The pictures land in the build folder under
// screenshots/play/.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "play/BattleView.h"
#include "play/FailDialog.h"
#include "play/FailGkCtn.h"
#include "play/SucDialog.h"
#include "play/TongguanDialog.h"
#include "support/GameBoot.h"
#include "ui/SceneTool.h"
#include "velmora/Template.h"

namespace fs = std::filesystem;

namespace playflow {
namespace {

// Boots the packaged game past the privacy question into its first screen of play, so each test
// only has to open a dialog and photograph it. The scripts check that a panel's key button is
// active as well as taking its picture.
class LevelScreenLookTest : public ::testing::Test {
 protected:
  // Boots twice: the first run stores the privacy consent in the save data, and the second starts
  // as a returning player would, with no consent question over the start button.
  void SetUp() override {
    vm::Templates::clearCache();
    shots = fs::path(VELMORA_BINARY_DIR) / "screenshots" / "play";
    fs::create_directories(shots);
    ASSERT_TRUE(game.start(1));
    GameManager::Instance().privacyAgree = 1;
    GameManager::Instance().localManager.saveBaseData();
    ASSERT_TRUE(GameManager::Instance().localManager.saveData());
    ASSERT_TRUE(game.restart(2));
    run("wait 0.5\ntap @btn_start\nframes 3");
  }
  void TearDown() override { vm::Templates::clearCache(); }

  // A failed script line ends only this helper; the calling test records the failure and carries
  // on.
  void run(const std::string& script) {
    vm::ScriptResult r = game.script(script);
    ASSERT_TRUE(r.ok) << r.message;
  }
  std::string shot(const std::string& name) const { return (shots / (name + ".png")).string(); }
  BattleView& view() const {
    return *dynamic_cast<BattleView*>(SceneTool::sceneMap.at(SceneTool::BattleView).get());
  }

  vmtest::GameBoot game;
  fs::path shots;
};

TEST_F(LevelScreenLookTest, LevelHintAndPass) {
  run("screenshot " + shot("level"));
  run("tap @btn_ts\nwait 0.5\nscreenshot " + shot("hint") +
      "\nexpect active @btn_close\ntap @btn_close\nframes 2\nexpect inactive @btn_close");
  // The button inside level GK1001 reports it solved. Half a second later the overlay is pictured,
  // and after 1.5 seconds more the pass dialog must offer btn_next.
  run("tap field:GK1001.btn_succ\nwait 0.5\nscreenshot " + shot("overlay"));
  run("wait 1.5\nscreenshot " + shot("pass") + "\nexpect active @btn_next");
  EXPECT_TRUE(fs::exists(shot("pass")));
}

TEST_F(LevelScreenLookTest, TheSkipQuestionAndTheEnding) {
  run("tap @btn_tiao\nwait 0.5\nscreenshot " + shot("skip_question") +
      "\nexpect active @btn_ok\ntap @btn_cancel\nwait 0.5");
  // Progress is set in memory instead of played: the current level stands one past the highest
  // solved, 81 against 80, so loading it brings up the ending dialog.
  GameManager::Instance().curGk = 81;
  GameManager::Instance().maxSuccGK = 80;
  GameManager::Instance().gkStateAry = {12, 47};
  run("wait 0.1");
  view().loadCurrentLevel();
  run("wait 0.5\nscreenshot " + shot("ending") + "\nexpect active @btn_grid");
  EXPECT_TRUE(view().tongguanDialog->isShow);
}

TEST_F(LevelScreenLookTest, SuccessFailAndFailPanelHaveTheirControlsOnScreen) {
  view().sucDialog->show(true);
  run("wait 0.7\nscreenshot " + shot("success") +
      "\nexpect active @btn_gk\ntap @btn_close\nframes 2");
  EXPECT_FALSE(view().sucDialog->isShow);

  view().failDialog->show(true);
  run("wait 0.5\nscreenshot " + shot("fail") +
      "\nexpect active @btn_reset\ntap @btn_close\nframes 2");
  EXPECT_FALSE(view().failDialog->isShow);

  // This panel is switched on through its node, not through show(), so its closing is checked on
  // the node's active flag.
  view().failGkCtn->node()->setActive(true);
  run("frames 2\nscreenshot " + shot("fail_panel") +
      "\nexpect active @btn_gk\ntap @btn_close\nframes 2");
  EXPECT_FALSE(view().failGkCtn->node()->activeSelf());
}

}  // namespace
}  // namespace playflow
