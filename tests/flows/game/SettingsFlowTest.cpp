// The settings dialog on the real game: the switches act at once, are saved, and show again
// as saved when the dialog opens in a later run.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "flows/game/GameFlow.h"
#include "home/SetDialog.h"
#include "support/GameBoot.h"
#include "ui/AudioMgr.h"
#include "velmora/AudioSource.h"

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

}  // namespace
