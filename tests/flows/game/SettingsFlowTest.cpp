// The settings dialog on the real game: the switches act at once, are saved, and show again
// as saved when the dialog opens in a later run.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "flows/game/GameFlow.h"
#include "home/SetDialog.h"
#include "support/GameBoot.h"
#include "ui/AudioMgr.h"
#include "velmora/AudioSource.h"
#include "velmora/Engine.h"
#include "velmora/Time.h"

namespace {

using gameflow::play;

/// Which picture of each pair is on: {music on, sound on}, checking each pair shows one.
std::pair<bool, bool> shown(const SetDialog& d) {
  EXPECT_NE(d.imgyy1->enabled(), d.imgyy2->enabled());
  EXPECT_NE(d.imgyx1->enabled(), d.imgyx2->enabled());
  return {d.imgyy2->enabled(), d.imgyx2->enabled()};
}

class SettingsFlow : public ::testing::Test {
 protected:
  SetDialog& dialog() { return *game.find<SetDialog>(); }
  vm::AudioSource& music() { return *AudioMgr::instance->musicPlayer; }
  void openSettings() { play(game, "tap @btn_start\nframes 2\ntap @btn_set\nwait 0.4\n"); }

  vmtest::GameBoot game;
};

TEST_F(SettingsFlow, SwitchesActAtOnceAreSavedAndShowAgainInTheNextRun) {
  gameflow::seed(game, [](GameManager&) {});
  ASSERT_TRUE(game.start(1));
  openSettings();
  ASSERT_TRUE(dialog().isShow);
  EXPECT_EQ(shown(dialog()), std::make_pair(true, true));

  // Music on again starts the track from its beginning; off stops it at once.
  play(game, "tap @btn_yinyue\n");
  EXPECT_EQ(GameManager::Instance().yinyue, 0);
  EXPECT_EQ(shown(dialog()), std::make_pair(false, true));
  play(game, "tap @btn_yinyue\nframes 2\n");
  EXPECT_EQ(GameManager::Instance().yinyue, 1);
  EXPECT_TRUE(music().isPlaying());
  play(game, "tap @btn_yinyue\n");
  EXPECT_FALSE(music().isPlaying());

  play(game, "tap @btn_yinxiao\n");
  EXPECT_EQ(GameManager::Instance().yinxiao, 0);
  EXPECT_FALSE(AudioMgr::instance->isPlaySound) << "button clicks are silent from now on";
  EXPECT_EQ(shown(dialog()), std::make_pair(false, false));
  play(game, "tap @btn_close\nexpect inactive @btn_yinyue\n");
  EXPECT_FALSE(dialog().isShow);

  ASSERT_TRUE(game.restart(1));
  EXPECT_EQ(GameManager::Instance().yinyue, 0);
  EXPECT_EQ(GameManager::Instance().yinxiao, 0);
  openSettings();
  EXPECT_EQ(shown(dialog()), std::make_pair(false, false));
  play(game, "tap @btn_yinxiao\n");
  EXPECT_EQ(shown(dialog()), std::make_pair(false, true));
  EXPECT_TRUE(AudioMgr::instance->isPlaySound);
}

TEST_F(SettingsFlow, MusicOffAndSoundOnShowAsSuch) {
  gameflow::seed(game, [](GameManager& gm) {
    gm.yinyue = 0;
    gm.yinxiao = 1;
  });
  ASSERT_TRUE(game.start(1));
  openSettings();
  EXPECT_EQ(shown(dialog()), std::make_pair(false, true));
  EXPECT_FALSE(music().isPlaying());
}

TEST_F(SettingsFlow, TheSavedSwitchesHoldFromTheFirstFrame) {
  struct Case {
    int yinyue, yinxiao;
  };
  for (Case c : {Case{1, 1}, Case{1, 0}, Case{0, 1}, Case{0, 0}}) {
    SCOPED_TRACE("music " + std::to_string(c.yinyue) + ", sound " + std::to_string(c.yinxiao));
    gameflow::seed(game, [c](GameManager& gm) {
      gm.yinyue = c.yinyue;
      gm.yinxiao = c.yinxiao;
    });
    ASSERT_TRUE(game.start(2));
    EXPECT_EQ(music().isPlaying(), c.yinyue == 1) << "the music loop starts with the game";
    EXPECT_EQ(AudioMgr::instance->isPlaySound, c.yinxiao == 1) << "clicks follow the switch";
    game.shutdown();
  }
}

TEST_F(SettingsFlow, MusicHoldsWhileTheGameIsPausedAndGoesOnAfter) {
  gameflow::seed(game, [](GameManager&) {});
  ASSERT_TRUE(game.start(2));
  ASSERT_TRUE(music().isPlaying());
  AudioMgr& mgr = *AudioMgr::instance;
  float left = mgr.musicNextAt - vm::Time::time();
  vm::Engine::instance().setPaused(true);
  // A pause longer than the track: it must not restart the track or run out meanwhile.
  game.frames(static_cast<int>((left + 2) * 60));
  EXPECT_TRUE(music().isPlaying()) << "held, not ended";
  EXPECT_EQ(mgr.iEnumerator, 0) << "the restart waits too";
  vm::Engine::instance().setPaused(false);
  game.frames(1);
  EXPECT_NE(mgr.iEnumerator, 0);
  EXPECT_NEAR(mgr.musicNextAt - vm::Time::time(), left, 0.1f) << "the rest of the track is due";
}

}  // namespace
