// The level screen in the real game: loading, hint, skip, success and the pass dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ConfigManager.h"
#include "flows/play/PlayFlow.h"
#include "home/GameView.h"
#include "home/GkBtn.h"
#include "play/BattleView.h"
#include "play/GuoguanDialog.h"
#include "play/TishiDialog.h"
#include "play/TongguanDialog.h"
#include "services/ad/AdOverlay.h"
#include "ui/AlertDialog.h"
#include "ui/AudioButton.h"
#include "ui/SceneTool.h"
#include "velmora/Audio.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Image.h"
#include "velmora/Text.h"

namespace playflow {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The catalogue's last level, read on its own (the probe game plays the same catalogue).
int lastLevel() {
  // Needs no running game, so a test can ask for the last level before enterLevel and use it in
  // the state it sets up.
  ConfigManager catalogue;
  EXPECT_TRUE(catalogue.initData());
  return catalogue.getGKTotalNum();
}

/// Level numbers in the tables below from kLast - 10 up count from the catalogue's last level
/// (kLast itself), so the cases follow the catalogue as levels are added.
constexpr int kLast = 1000000;
// Turns a table number into a real level when the test runs, since the tables are built before any
// catalogue is read. With a last level of 80, kLast - 1 becomes 79 and kLast + 1 becomes 81, while
// a plain 20 stays 20.
int resolved(int n) { return n >= kLast - 10 ? lastLevel() + (n - kLast) : n; }

// Short readers for what the level screen shows and what the game holds. They go through the
// running game, so enterLevel has to come first.
class LevelScreenFlowTest : public PlayFlow {
 protected:
  const GkVo& entry(int n) const { return gm().configManager.getGuankaVo(n); }
  std::string title() const { return view().txt_title->text; }
  bool overlayShown() const { return view().img_zd->node()->activeInHierarchy(); }
  std::string hintText() const { return view().tishiDialog->txt_cont->text; }
  std::string homeLabel() const { return game->find<GameView>()->txt_gk->text; }
  /// Taps the probe level's button: the level reports success.
  void solve() { play("tap field:PlayProbeLevel.btn_win"); }
};

TEST_F(LevelScreenFlowTest, OpeningTheGameLoadsOneCopyOfTheCurrentLevelWithItsTitle) {
  // The function passed to enterLevel sets the player's state that the opened level then starts
  // from; here it selects level 3.
  enterLevel([](GameManager& gm) { gm.curGk = 3; });
  EXPECT_THAT(levelsOnScreen(), ElementsAre(entry(3).id));
  EXPECT_EQ(title(), entry(3).title);
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(dialogShown("GuoguanDialog"));
  EXPECT_EQ(homeLabel(), "第3关");
  EXPECT_EQ(posts("next_game"), 1);
}

TEST_F(LevelScreenFlowTest, ThePassDialogOpensWithItsJingleOnlyWhenSoundIsOn) {
  for (int sound : {1, 0}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    enterLevel([sound](GameManager& gm) { gm.yinxiao = sound; });
    solve();
    // The dialog opens 1.5 s after the solve. Checking at 1.4 s and again at 1.6 s pins that delay
    // from both sides.
    wait(1.4f);
    ASSERT_FALSE(dialogShown("GuoguanDialog"));
    // Counted just before the dialog opens, so sounds already playing are left out. The difference
    // must then be 1 with sound on and 0 with it off, which is the value of `sound` itself.
    int before = vm::Audio::playingCount();
    wait(0.2f);
    ASSERT_TRUE(dialogShown("GuoguanDialog"));
    EXPECT_EQ(vm::Audio::playingCount() - before, sound);
  }
}

TEST_F(LevelScreenFlowTest, HintWithTooLittleGoldOnlyShowsTheNotice) {
  // One short of the hint's price of 25, the closest amount that must be refused.
  enterLevel([](GameManager& gm) { gm.gold = 24; });
  play("tap @btn_ts\nframes 2");
  EXPECT_THAT(notices(), ElementsAre("金币不够"));
  EXPECT_FALSE(dialogShown("TishiDialog"));
  EXPECT_EQ(gm().gold, 24);
  // -1 means that no level's hint has been paid for; a refused purchase must not mark the level.
  EXPECT_EQ(gm().useGoldGK, -1);
  EXPECT_EQ(saved().base.gold, 24);
}

TEST_F(LevelScreenFlowTest, APaidHintOpensAgainForFreeOnTheSameLevel) {
  enterLevel([](GameManager& gm) {
    // Exactly the price, so the gold drops to 0 and the second opening below can succeed only if
    // it is free.
    gm.gold = 25;
    gm.curGk = 2;
  });
  play("tap @btn_ts\nwait 0.5");
  EXPECT_EQ(gm().gold, 0);
  EXPECT_EQ(saved().base.gold, 0);
  EXPECT_TRUE(dialogShown("TishiDialog"));
  EXPECT_EQ(hintText(), entry(2).cont);
  EXPECT_EQ(gm().useGoldGK, 2);
  EXPECT_EQ(posts("gold_update"), 1);

  play("tap @btn_close\nframes 2");
  EXPECT_FALSE(dialogShown("TishiDialog"));
  play("tap @btn_ts\nwait 0.5");
  EXPECT_TRUE(dialogShown("TishiDialog"));
  EXPECT_EQ(hintText(), entry(2).cont);
  EXPECT_EQ(gm().gold, 0);
  EXPECT_THAT(notices(), IsEmpty());
}

TEST_F(LevelScreenFlowTest, SkipWithTooLittleGoldChangesNothing) {
  enterLevel([](GameManager& gm) {
    // One short of the skip's price of 50. The refusal comes before the confirmation dialog, so
    // AlertDialog must not appear.
    gm.gold = 49;
    gm.curGk = 10;
    gm.maxSuccGK = 9;
  });
  play("tap @btn_tiao\nframes 2");
  EXPECT_THAT(notices(), ElementsAre("金币不够"));
  EXPECT_FALSE(dialogShown("AlertDialog"));
  EXPECT_EQ(gm().gold, 49);
  EXPECT_EQ(gm().curGk, 10);
  EXPECT_EQ(gm().maxSuccGK, 9);
  EXPECT_THAT(gm().gkStateAry, IsEmpty());
  EXPECT_EQ(title(), entry(10).title);
  EXPECT_THAT(levelsOnScreen(), ElementsAre(entry(10).id));
  EXPECT_EQ(posts("tiao_game"), 0);
  // The hint is still level 10's.
  play("tap @btn_ts\nwait 0.5");
  EXPECT_EQ(hintText(), entry(10).cont);
}

// One starting progress and the result expected after level 10 is skipped: the highest level
// reached and the list of skipped levels, before and after.
struct SkipCase {
  const char* name;
  int maxSuccGK;
  std::vector<int32_t> skippedBefore;
  int maxSuccAfter;
  std::vector<int32_t> skippedAfter;
};

class SkipFlowTest : public LevelScreenFlowTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipFlowTest, SkippingLevel10With60GoldLoadsLevel11AndListsLevel10) {
  const SkipCase& c = GetParam();
  enterLevel([&](GameManager& gm) {
    gm.gold = 60;
    gm.curGk = 10;
    gm.maxSuccGK = c.maxSuccGK;
    gm.gkStateAry = c.skippedBefore;
  });
  // The gold is traced through both purchases: 60 - 25 for the hint leaves 35, adding 25 restores
  // 60, and the skip's 50 leaves 10.
  play("tap @btn_ts\nwait 0.5\ntap @btn_close\nframes 2");  // a hint paid on level 10
  ASSERT_EQ(gm().gold, 35);
  gm().addGold(25);
  play("tap @btn_tiao\nwait 0.5\ntap @btn_ok\nframes 2");
  EXPECT_EQ(gm().gold, 10);
  EXPECT_EQ(gm().curGk, 11);
  EXPECT_EQ(gm().gkStateAry, c.skippedAfter);
  EXPECT_EQ(gm().maxSuccGK, c.maxSuccAfter);
  EXPECT_THAT(levelsOnScreen(), ElementsAre(entry(11).id));
  EXPECT_EQ(title(), entry(11).title);
  EXPECT_EQ(posts("tiao_game"), 1);
  EXPECT_EQ(homeLabel(), "第11关");
  // The paid-hint mark was set to level 10 by the hint above and must be cleared by the skip, or
  // it would go along into level 11.
  EXPECT_EQ(gm().useGoldGK, -1);
  // The skip is saved at once, without leaving the level or closing the game.
  Saved s = saved();
  EXPECT_EQ(s.base.curGk, 11);
  EXPECT_EQ(s.base.gold, 10);
  EXPECT_EQ(s.base.maxSuccGK, c.maxSuccAfter);
  EXPECT_EQ(s.skipped, c.skippedAfter);
}

// At the front of progress the skip raises the highest level from 9 to 10. On a replay with 30
// reached, it stays at 30 and only the list grows, from {3} to {3, 10}. A level already in the
// list is not added twice.
INSTANTIATE_TEST_SUITE_P(Cases, SkipFlowTest,
                         ::testing::Values(SkipCase{"FirstTimeThere", 9, {}, 10, {10}},
                                           SkipCase{
                                               "ReplayingAnEarlierLevel", 30, {3}, 30, {3, 10}},
                                           SkipCase{"AlreadyListed", 30, {10}, 30, {10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelScreenFlowTest, SkipOnTheLastLevelOnlyShowsTheNotice) {
  const int last = lastLevel();
  enterLevel([last](GameManager& gm) {
    // More than the price of 50, so the refusal comes from there being no next level and not from
    // the gold.
    gm.gold = 100;
    gm.curGk = last;
    gm.maxSuccGK = last - 1;
  });
  play("tap @btn_tiao\nframes 2");
  EXPECT_THAT(notices(), ElementsAre("后续关卡正在更新中"));
  EXPECT_FALSE(dialogShown("AlertDialog"));
  EXPECT_EQ(gm().gold, 100);
  EXPECT_EQ(gm().curGk, last);
  EXPECT_THAT(gm().gkStateAry, IsEmpty());
  EXPECT_EQ(posts("tiao_game"), 0);
}

TEST_F(LevelScreenFlowTest, AfterTheLastLevelNextShowsTheEndingWhichLeadsToTheGrid) {
  const int last = lastLevel();
  enterLevel([last](GameManager& gm) {
    gm.curGk = last;
    gm.maxSuccGK = last - 1;
    // Levels 4 and 9 are what remains of this list, so the summary below has to name 2 skipped
    // levels and last - 2 solved ones. With a last level of 80 that is 78.
    gm.gkStateAry = {4, 9, 9, last + 40};  // a repeat and a number past the end count once or not
    gm.tsGkAry = {2, 3, last};
  });
  solve();
  wait(1.6f);
  ASSERT_TRUE(dialogShown("GuoguanDialog"));
  // One past the last level is the stored sign that the catalogue is finished. It names no level,
  // so it must not be loaded as one.
  EXPECT_EQ(gm().curGk, last + 1);
  EXPECT_EQ(saved().base.curGk, last + 1);
  EXPECT_EQ(gm().maxSuccGK, last);

  play("wait 0.5\ntap @btn_next\nwait 0.5");
  EXPECT_FALSE(dialogShown("GuoguanDialog"));
  ASSERT_TRUE(dialogShown("TongguanDialog"));
  EXPECT_EQ(view().tongguanDialog->txt_cont->text, TongguanDialog::summary(last, last - 2, 2, 3));
  EXPECT_NE(view().tongguanDialog->txt_cont->text.find("解开 " + std::to_string(last - 2) +
                                                       " 关 · 跳过 2 关 · 提示 3 次"),
            std::string::npos);
  EXPECT_THAT(notices(), IsEmpty());

  // Back to the grid, on the page of the last level, with the skipped ones there to replay.
  play("tap @btn_grid\nwait 0.5");
  EXPECT_FALSE(dialogShown("TongguanDialog"));
  EXPECT_FALSE(view().isShow);
  GameView* home = game->find<GameView>();
  EXPECT_TRUE(home->gkCtn->parent()->activeInHierarchy()) << "the grid shows";
  ASSERT_EQ(home->curPage, home->pageTotal);
  // Each tap goes back one page, so pageTotal - 1 taps lead to page 1; with a single page the loop
  // does nothing.
  for (int page = home->pageTotal; page > 1; --page) play("tap @btn_pre\nwait 0.2");
  ASSERT_EQ(home->curPage, 1);
  // The buttons are indexed from 0, so index 3 on the first page is level 4, one of the skipped
  // levels.
  play("tap field:GameView.gkBtnAry[3]\nframes 2");
  EXPECT_THAT(levelsOnScreen(), ElementsAre(entry(4).id));
  EXPECT_FALSE(dialogShown("TongguanDialog"));
}

TEST(TongguanSummary, SaysWhatWasSkippedOrThatNothingWas) {
  // The closing sentence depends on the skipped count: praise when it is 0, otherwise a pointer to
  // the levels marked red in the list.
  EXPECT_EQ(TongguanDialog::summary(80, 80, 0, 0),
            "80关全部走完！\n解开 80 关 · 跳过 0 关 · 提示 0 次\n没有一关是跳过的，了不起！");
  EXPECT_NE(TongguanDialog::summary(80, 77, 3, 1).find("跳过的关卡在列表里标红"),
            std::string::npos);
}

TEST_F(LevelScreenFlowTest, TwoSuccessPostsApartOpenOnePassDialogAndRecordOnePass) {
  enterLevel([](GameManager& gm) {
    gm.curGk = 5;
    gm.maxSuccGK = 4;
  });
  solve();
  EXPECT_TRUE(overlayShown());
  wait(0.2f);
  post("tan_guo");  // a level posts again when the right answer is given again
  // Now 1.6 s after the first post and 1.4 s after the second, so the open dialog belongs to the
  // first.
  wait(1.4f);
  EXPECT_TRUE(dialogShown("GuoguanDialog"));
  EXPECT_EQ(gm().curGk, 6);
  wait(1.0f);  // past the second post's 1.5 s: nothing more
  EXPECT_EQ(gm().curGk, 6);
  // Level 5 was recorded once. A second pass would have moved the current level on to 7.
  EXPECT_EQ(gm().maxSuccGK, 5);
  EXPECT_EQ(posts("tan_guo"), 2);
}

TEST_F(LevelScreenFlowTest, TheOverlayKeepsTheSolvedLevelFromBeingPlayed) {
  enterLevel([](GameManager&) {});
  solve();
  ASSERT_TRUE(overlayShown());
  // The overlay covers the whole level area: the finger reaches it, not the level.
  vm::Rect area = view().gameCtn->worldBounds();
  vm::Rect veil = view().img_zd->node()->worldBounds();
  // Checks that the overlay's rectangle contains the level area on all four sides; an uncovered
  // strip would let a touch through to the level.
  EXPECT_LE(veil.x, area.x);
  EXPECT_LE(veil.y, area.y);
  EXPECT_GE(veil.x + veil.w, area.x + area.w);
  EXPECT_GE(veil.y + veil.h, area.y + area.h);
  // The same tap as before now lands on the overlay, so the count of success posts stays at 1.
  solve();
  EXPECT_EQ(posts("tan_guo"), 1);
}

TEST_F(LevelScreenFlowTest, ThePassIsOnDiskBeforeNextIsPressedAndNextLoadsTheLevel) {
  enterLevel([](GameManager& gm) {
    gm.curGk = 4;
    gm.maxSuccGK = 3;
  });
  solve();
  wait(1.4f);
  EXPECT_FALSE(dialogShown("GuoguanDialog"));
  // Shortly before the dialog the save still names level 4. The pass is written when the dialog
  // opens, not when the level reports success.
  EXPECT_EQ(saved().base.curGk, 4);
  wait(0.2f);
  ASSERT_TRUE(dialogShown("GuoguanDialog"));
  // The dialog speaks about the solved level 4 although the current level has already moved on to
  // 5, so its text cannot be looked up from curGk at this point.
  EXPECT_EQ(view().guoguanDialog->txt_cont->text, entry(4).gcont);
  Saved s = saved();
  EXPECT_EQ(s.base.curGk, 5);
  EXPECT_EQ(s.base.maxSuccGK, 4);

  play("wait 0.5\ntap @btn_next\nframes 2");
  EXPECT_FALSE(dialogShown("GuoguanDialog"));
  EXPECT_FALSE(overlayShown());
  EXPECT_THAT(levelsOnScreen(), ElementsAre(entry(5).id));
  EXPECT_EQ(title(), entry(5).title);
  EXPECT_EQ(homeLabel(), "第5关");
}

TEST_F(LevelScreenFlowTest, LeavingForTheGridDuringTheWaitRecordsThePassAtOnce) {
  enterLevel([](GameManager& gm) {
    gm.curGk = 6;
    gm.maxSuccGK = 5;
  });
  solve();
  // Home is pressed about half a second after the solve, well before the 1.5 s are over. Leaving
  // must record the pass itself, since the dialog that would do so no longer comes.
  play("wait 0.5\ntap @btn_home\nframes 2");
  EXPECT_THAT(levelsOnScreen(), IsEmpty());
  EXPECT_FALSE(view().isShow);
  EXPECT_EQ(gm().curGk, 7);
  EXPECT_EQ(gm().maxSuccGK, 6);
  Saved s = saved();
  EXPECT_EQ(s.base.curGk, 7);
  EXPECT_EQ(s.base.maxSuccGK, 6);
  // The grid already shows it solved; the pass dialog never opens over the hidden screen.
  GameView* home = game->find<GameView>();
  ASSERT_GE(home->gkBtnAry.size(), 7u);
  EXPECT_EQ(home->gkBtnAry[6]->gkIndex, 7) << "level 7 is open";
  // Runs past the moment when the dialog would have opened, to show that leaving cancelled it.
  play("wait 1.5");
  EXPECT_FALSE(view().guoguanDialog->isShow);
}

TEST_F(LevelScreenFlowTest, ALevelEnteredFromTheGridDuringTheWaitGetsNoLatePassDialog) {
  enterLevel([](GameManager& gm) {
    gm.curGk = 6;
    gm.maxSuccGK = 5;
  });
  solve();
  play("wait 0.5\ntap @btn_home\nframes 2\ntap field:GameView.gkBtnAry[1]\nwait 2");
  // The two numbers come from different steps: the current level is 2 because the grid button
  // chose it, and the highest is 6 because leaving recorded the solved level.
  EXPECT_EQ(gm().curGk, 2);
  EXPECT_EQ(gm().maxSuccGK, 6);
  // The 2 s in level 2 outlast the first level's wait. A timer left running would open the dialog
  // here and record a pass for the wrong level.
  EXPECT_FALSE(dialogShown("GuoguanDialog"));
  EXPECT_FALSE(overlayShown());
  EXPECT_THAT(levelsOnScreen(), ElementsAre(entry(2).id));
}

// What a press of the hint, video or skip button does while a solved level waits for its
// pass dialog: nothing, whatever the player's gold.
class ButtonsDuringTheWaitTest : public LevelScreenFlowTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(ButtonsDuringTheWaitTest, DoNothingAndTheSolveIsRecordedForTheSolvedLevel) {
  enterLevel([](GameManager& gm) {
    // Enough for a hint and a skip together, so a button that does nothing is blocked by the wait
    // and not by a lack of gold.
    gm.gold = 200;
    gm.curGk = 1;
    gm.maxSuccGK = 0;
  });
  solve();
  frames(2);
  // The buttons have to look disabled as well as be disabled, hence the check on the alpha next to
  // the one on interaction.
  for (AudioButton* b : {view().btn_ts.get(), view().btn_gk.get(), view().btn_tiao.get()}) {
    EXPECT_FALSE(b->isInteractable());
    EXPECT_LT(vm::CanvasGroup::alphaOf(b->node()), 0.5f) << b->node()->name << " looks pressable";
  }
  // The press falls about 0.3 s after the solve and the checks at about 0.5 s, both inside the 1.5
  // s wait.
  play(std::string("wait 0.3\ntap @") + GetParam() + "\nwait 0.2");
  EXPECT_FALSE(dialogShown("AlertDialog"));
  EXPECT_FALSE(dialogShown("TishiDialog"));
  EXPECT_FALSE(AdOverlay::isOpen());
  EXPECT_EQ(gm().gold, 200);
  // Brings the time since the solve to about 1.7 s. The dialog comes on schedule, so the ignored
  // press neither delayed nor cancelled it.
  play("wait 1.2");
  ASSERT_TRUE(dialogShown("GuoguanDialog"));
  EXPECT_EQ(view().guoguanDialog->txt_cont->text, entry(1).gcont);
  EXPECT_EQ(gm().curGk, 2);
  EXPECT_EQ(gm().maxSuccGK, 1);
  EXPECT_THAT(gm().gkStateAry, IsEmpty());
  EXPECT_EQ(gm().gold, 200);
  EXPECT_EQ(posts("tiao_game"), 0);

  // 下一关 brings level 2 unplayed and unrecorded, with the buttons back.
  play("wait 0.5\ntap @btn_next\nframes 2");
  EXPECT_THAT(levelsOnScreen(), ElementsAre(entry(2).id));
  EXPECT_EQ(gm().curGk, 2);
  EXPECT_EQ(gm().maxSuccGK, 1);
  EXPECT_TRUE(view().btn_tiao->isInteractable());
  EXPECT_FLOAT_EQ(vm::CanvasGroup::alphaOf(view().btn_tiao->node()), 1.0f);
}

// Each string serves twice, as the tap target and as the test's name suffix, so it has to be a
// button name made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonsDuringTheWaitTest,
                         ::testing::Values("btn_ts", "btn_gk", "btn_tiao"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(LevelScreenFlowTest, TheSkipAsksFirstAndCancelSpendsNothing) {
  enterLevel([](GameManager& gm) {
    // Covers one skip: cancelling must leave all 60, and confirming afterwards leaves 10.
    gm.gold = 60;
    gm.curGk = 4;
    gm.maxSuccGK = 3;
  });
  play("tap @btn_tiao\nwait 0.5");
  ASSERT_TRUE(dialogShown("AlertDialog"));
  EXPECT_EQ(SceneTool::alertDialog->txt_info->text, "花费50金币跳过本关？");
  // Opening the question costs nothing; the 50 are taken only when it is confirmed.
  EXPECT_EQ(gm().gold, 60);
  play("tap @btn_cancel\nwait 0.5");
  EXPECT_FALSE(dialogShown("AlertDialog"));
  EXPECT_EQ(gm().gold, 60);
  EXPECT_EQ(gm().curGk, 4);
  EXPECT_THAT(gm().gkStateAry, IsEmpty());
  EXPECT_THAT(levelsOnScreen(), ElementsAre(entry(4).id));
  EXPECT_EQ(saved().base.gold, 60);

  play("tap @btn_tiao\nwait 0.5\ntap @btn_ok\nframes 2");
  EXPECT_EQ(gm().gold, 10);
  EXPECT_EQ(gm().curGk, 5);
  EXPECT_THAT(levelsOnScreen(), ElementsAre(entry(5).id));
}

TEST_F(LevelScreenFlowTest, ABoughtHintStaysPaidAfterLeavingTheLevelAndAfterARestart) {
  enterLevel([](GameManager& gm) {
    // Pays for one hint and leaves 5, too little for a second. Any later hint that opens must
    // therefore be free, and a charge would show up as a refusal.
    gm.gold = 30;
    gm.curGk = 3;
    // With level 5 already passed, levels 3 and 4 can both be entered from the grid.
    gm.maxSuccGK = 5;
  });
  EXPECT_EQ(view().txt_tsGold->text, "25 金币");
  play("tap @btn_ts\nwait 0.5\ntap @btn_close\nframes 2");
  ASSERT_EQ(gm().gold, 5);
  // The label under the hint button changes from the price to "unlocked" as soon as the hint is
  // paid for, and the level number goes into the saved hint list.
  EXPECT_EQ(view().txt_tsGold->text, "已解锁");
  EXPECT_THAT(saved().hints, ElementsAre(3));

  // Out to the grid and back into level 3: free.
  play("tap @btn_home\nframes 2\ntap field:GameView.gkBtnAry[2]\nframes 2");
  ASSERT_THAT(levelsOnScreen(), ElementsAre(entry(3).id));
  play("tap @btn_ts\nwait 0.5");
  EXPECT_TRUE(dialogShown("TishiDialog"));
  EXPECT_EQ(hintText(), entry(3).cont);
  EXPECT_EQ(gm().gold, 5);
  EXPECT_THAT(notices(), IsEmpty());

  // Another level's hint is not paid by it.
  play(
      "tap @btn_close\nframes 2\ntap @btn_home\nframes 2\ntap field:GameView.gkBtnAry[3]\nframes "
      "2");
  // The label is worked out per level: level 4 shows the price again although level 3 is unlocked.
  EXPECT_EQ(view().txt_tsGold->text, "25 金币");
  play("tap @btn_ts\nframes 2");
  EXPECT_THAT(notices(), ElementsAre("金币不够"));

  // A new run of the game reads the bought hint back.
  ASSERT_TRUE(game->restart(3));
  EXPECT_THAT(gm().tsGkAry, ElementsAre(3));
  play("tap @btn_start\nframes 2");
  // After the restart level 3 is chosen by hand and loaded by the post that asks for the level,
  // which avoids paging through the grid.
  gm().curGk = 3;
  post("next_game");
  play("frames 2\ntap @btn_ts\nwait 0.5");
  EXPECT_TRUE(dialogShown("TishiDialog"));
  EXPECT_EQ(gm().gold, 5);
}

TEST_F(LevelScreenFlowTest, ComingBackFromTheGridLoadsAFreshLevelWithTheOverlayAndDialogAway) {
  enterLevel([](GameManager& gm) {
    gm.curGk = 2;
    gm.maxSuccGK = 1;
  });
  solve();
  wait(1.6f);
  // Leaves while the pass dialog is open, so both the dialog and the overlay have to be cleared
  // away before the next level is shown.
  play("tap @btn_home\nframes 2");
  // Level 3 is the open one on the grid now: its button starts it.
  GameView* home = game->find<GameView>();
  ASSERT_GE(home->gkBtnAry.size(), 3u);
  play("tap field:GameView.gkBtnAry[2]\nframes 2");
  EXPECT_TRUE(view().isShow);
  EXPECT_THAT(levelsOnScreen(), ElementsAre(entry(3).id));
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(dialogShown("GuoguanDialog"));
  EXPECT_EQ(title(), entry(3).title);
}

// The progress before a solve and the result expected after it. The single level numbers pass
// through resolved(), so they may be given relative to kLast; the entries of the two lists are
// compared as they stand.
struct SolveCase {
  const char* name;
  int curGk;
  int maxSuccGK;
  std::vector<int32_t> skipped;
  int maxSuccAfter;
  std::vector<int32_t> skippedAfter;
  // The level that becomes current after the solve, which need not be the one after the solved
  // level.
  int next;
};

class SolveFlowTest : public LevelScreenFlowTest,
                      public ::testing::WithParamInterface<SolveCase> {};

TEST_P(SolveFlowTest, SolvingRecordsThePassWithoutLoweringProgress) {
  const SolveCase& c = GetParam();
  enterLevel([&](GameManager& gm) {
    gm.curGk = resolved(c.curGk);
    gm.maxSuccGK = resolved(c.maxSuccGK);
    gm.gkStateAry = c.skipped;
  });
  solve();
  wait(1.6f);
  // Checked in memory and in the save, as are the highest level and the skipped list below; a
  // value changed only in memory would be lost on a restart.
  EXPECT_EQ(gm().curGk, resolved(c.next));
  EXPECT_EQ(saved().base.curGk, resolved(c.next));
  EXPECT_EQ(gm().maxSuccGK, resolved(c.maxSuccAfter));
  EXPECT_EQ(gm().gkStateAry, c.skippedAfter);
  Saved s = saved();
  EXPECT_EQ(s.base.maxSuccGK, resolved(c.maxSuccAfter));
  EXPECT_EQ(s.skipped, c.skippedAfter);
}

// The next level is the first skipped one after the solved level, or else the one after the
// highest reached. Solving 7 with {7, 12} removes 7 and goes to 12; solving 5 with 20 reached and
// nothing skipped goes to 21. In the fifth case the skipped level 3 lies before 50 and does not
// count, so the game ends at kLast + 1. The highest level rises only when the solved one is beyond
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolveFlowTest,
    ::testing::Values(
        SolveCase{"NextLevel", 4, 3, {}, 4, {}, 5},
        SolveCase{"SkippedLevelLeavesTheList", 7, 12, {7, 12}, 12, {12}, 12},
        SolveCase{"EarlierLevelReplayedGoesToTheFirstSkippedAfter", 3, 20, {12}, 20, {12}, 12},
        SolveCase{"EarlierLevelReplayedGoesPastTheSolvedOnes", 5, 20, {}, 20, {}, 21},
        SolveCase{"ReplayWithEveryLaterLevelSolvedEnds", 50, kLast, {3}, kLast, {3}, kLast + 1},
        SolveCase{"TheLastLevelEnds", kLast, kLast - 1, {}, kLast, {}, kLast + 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playflow
