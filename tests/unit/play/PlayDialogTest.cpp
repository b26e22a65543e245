// The level screen's dialogs and panels, on the packaged level screen template.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "core/EventBus.h"
#include "core/GameManager.h"
#include "core/LocalManager.h"
#include "core/ParamVo.h"
#include "play/BattleView.h"
#include "play/FailDialog.h"
#include "play/FailGkCtn.h"
#include "play/GuoguanDialog.h"
#include "play/SucDialog.h"
#include "play/TishiDialog.h"
#include "ui/AudioButton.h"
#include "ui/Prompt.h"
#include "ui/SceneTool.h"
#include "ui/effects/UIEffect.h"
#include "unit/ui/game/GameUiFixture.h"
#include "velmora/Text.h"

namespace vmtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Supplies what the level screen needs before it can open: loaded configuration, a full-size
// parent for screens and another above it for notices. It also counts the three events that the
// dialogs' buttons post.
class PlayDialogTest : public GameUiFixture {
 protected:
  void SetUp() override {
    GameUiFixture::SetUp();
    ASSERT_TRUE(gm().configManager.initData());
    auto screens = vm::Node::create("sceneCtn", true);
    screens->setAnchors({0, 0}, {1, 1});
    screens->setSizeDelta({0, 0});
    screens->setParent(canvas());
    SceneTool::parentTran = screens.get();
    auto top = vm::Node::create("topCanvas", true);
    top->setAnchors({0, 0}, {1, 1});
    top->setSizeDelta({0, 0});
    top->setParent(canvas());
    SceneTool::promptPar = top.get();
    for (const char* event : {"next_game", "goto_home", "Reset_game"})
      EventBus::Instance().addListener(
          event, EventBus::Listener([this, event](const EventMsg&) { ++posts[event]; }));
  }

  // The game state is a singleton that the level screen reads as it is created, so tests set
  // prices and levels here before calling open().
  GameManager& gm() { return GameManager::Instance(); }

  /// Creates the level screen as the home screen does and runs its first frame.
  BattleView& open() {
    SceneTool::showScene(SceneTool::BattleView, std::make_shared<ParamVo>(gm().curGk));
    frames(1);
    auto* view = dynamic_cast<BattleView*>(SceneTool::sceneMap.at(SceneTool::BattleView).get());
    // Throws because a function that returns a reference cannot use the ASSERT macros, and
    // carrying on would dereference null.
    if (!view) throw std::runtime_error("no level screen");
    return *view;
  }

  std::vector<std::string> notices() const {
    std::vector<std::string> out;
    // The list can hold notices that are destroyed or idle; only those in use count as showing.
    for (auto& ref : SceneTool::promptAry)
      if (Prompt* p = ref.get(); p && p->isUse) out.push_back(p->txt->text);
    return out;
  }

  // Looks at the whole chain of parents, so a button inside a switched-off dialog counts as
  // inactive even if its own flag is on.
  static bool active(const vm::Component* c) { return c->node()->activeInHierarchy(); }

  std::map<std::string, int> posts;
};

TEST_F(PlayDialogTest, CreationHandsTheContainersToTheGameStateAndPricesTheButtons) {
  // Three different amounts, so a label filled from the wrong field would show. Only the gkGold
  // label carries a plus sign.
  gm().tsGold = 30;
  gm().gkGold = 40;
  gm().tiaoGold = 70;
  BattleView& view = open();
  EXPECT_EQ(gm().gameCtn.get(), view.gameCtn.get());
  EXPECT_EQ(gm().dragImg.get(), view.dragImg.get());
  // The game state holds the node, the screen the component on it, hence the extra step.
  EXPECT_EQ(gm().dragSpr.get(), view.dragSpr->node());
  EXPECT_EQ(view.txt_tsGold->text, "30 金币");
  EXPECT_EQ(view.txt_gkGold->text, "+40 金币");
  EXPECT_EQ(view.txt_tiaoGold->text, "70 金币");
}

TEST_F(PlayDialogTest, NoDialogOfTheLevelScreenPostsDialogClose) {
  BattleView& view = open();
  std::vector<BaseDialog*> dialogs = {view.guoguanDialog.get(), view.tishiDialog.get(),
                                      view.sucDialog.get(), view.failDialog.get()};
  for (BaseDialog* d : dialogs) {
    d->show(false);
    frames(1);
    d->hide(false);
    EXPECT_FALSE(d->isShow) << d->node()->name;
    // A hidden dialog is parked far outside the screen at (10000, 10000).
    EXPECT_EQ(d->node()->anchoredPosition(), (vm::Vec2{10000, 10000})) << d->node()->name;
  }
  EXPECT_THAT(closed, IsEmpty());
}

TEST_F(PlayDialogTest, TheHintDialogShowsTheHintOfTheLevelCurrentAtEachShow) {
  BattleView& view = open();
  TishiDialog& hint = *view.tishiDialog;
  hint.show(true);
  frames(1);
  EXPECT_EQ(hint.txt_cont->text, gm().configManager.getGuankaVo(1).cont);
  // Its close control hides it without destroying it.
  view.tishiDialog->node()->find("Panel/box/btn_close")->getComponent<AudioButton>()->click();
  frames(1);
  EXPECT_FALSE(hint.isShow);
  // The reference must still be alive, since the same dialog is shown a second time below.
  ASSERT_TRUE(view.tishiDialog);
  gm().curGk = 2;
  hint.show(true);
  // Checked without running a frame: show() itself fills in the text, from the level current at
  // that moment.
  EXPECT_EQ(hint.txt_cont->text, gm().configManager.getGuankaVo(2).cont);
}

// A long text that does not fit runs over the stars, the buttons and the dialog's edge.
TEST_F(PlayDialogTest, EveryLevelsHintAndPassTextFitTheirDialogs) {
  BattleView& view = open();
  vm::Text* pass = view.guoguanDialog->txt_cont.get();
  vm::Text* hint = view.tishiDialog->txt_cont.get();
  ASSERT_TRUE(pass && hint);
  // Goes through every configured level, so a text added later is measured too. The pass dialog
  // takes gcont and the hint dialog cont; a failure names the level and the text.
  for (const GkVo& vo : gm().configManager.gkVoAry) {
    for (auto [box, text] : {std::pair{pass, vo.gcont}, std::pair{hint, vo.cont}}) {
      box->text = text;
      // Compares the space the text asks for with the size of the node that holds it.
      vm::Vec2 need = box->preferredSize();
      EXPECT_LE(need.x, box->node()->size().x) << vo.id << ": " << text;
      EXPECT_LE(need.y, box->node()->size().y) << vo.id << ": " << text;
    }
  }
}

TEST_F(PlayDialogTest, SetContRecordsThePassRemovesOneListingAndSaves) {
  gm().curGk = 3;
  gm().maxSuccGK = 2;
  // Level 3 is listed twice on purpose. Removing one entry from the front leaves 5, 3; removing
  // both would leave 5, and removing the last would leave 3, 5.
  gm().gkStateAry = {3, 5, 3};
  BattleView& view = open();
  GuoguanDialog& pass = *view.guoguanDialog;
  pass.show(true);
  pass.setCont();
  // The text is that of level 3 although curGk is 4 by now, so it has to be chosen before the
  // level advances.
  EXPECT_EQ(pass.txt_cont->text, gm().configManager.getGuankaVo(3).gcont);
  EXPECT_EQ(gm().maxSuccGK, 3);
  EXPECT_THAT(gm().gkStateAry, ElementsAre(5, 3));
  EXPECT_EQ(gm().curGk, 4);
  // A fresh LocalManager holds nothing yet, so what it reads shows that setCont() has already
  // saved the new state.
  LocalManager disk;
  disk.ReadData();
  ASSERT_TRUE(disk.savebaseVo);
  EXPECT_EQ(disk.savebaseVo->curGk, 4);
  EXPECT_EQ(disk.savebaseVo->maxSuccGK, 3);
  EXPECT_THAT(disk.saveStateAry, ElementsAre(5, 3));
}

TEST_F(PlayDialogTest, ThePassDialogsNextButtonOnlyAsksForTheNextLevel) {
  BattleView& view = open();
  GuoguanDialog& pass = *view.guoguanDialog;
  // Counted relative to this value, so the check concerns the click alone.
  int before = posts["next_game"];
  pass.show(false);
  frames(1);
  // The test moves the level on itself: the button only posts the event, and the level screen then
  // loads whatever curGk says.
  gm().curGk = 2;
  pass.btn_next->click();
  EXPECT_EQ(posts["next_game"], before + 1);
  // The level screen answered it: level 2 loaded, the dialog put away.
  EXPECT_FALSE(pass.isShow);
  EXPECT_EQ(view.txt_title->text, gm().configManager.getGuankaVo(2).title);
}

TEST_F(PlayDialogTest, TheFailDialogsResetButtonStaysAwayThreeSecondsAfterAHide) {
  BattleView& view = open();
  FailDialog& fail = *view.failDialog;
  fail.show(false);
  frames(1);
  // On a first show, with no hide before it, the button is there at once.
  ASSERT_TRUE(active(fail.btn_reset.get()));
  fail.hide(false);
  fail.show(false);  // shown again at once
  frames(1);
  EXPECT_FALSE(active(fail.btn_reset.get()));
  // Checks both sides of the three seconds: still away after 2.8, back after 2.8 + 0.3 = 3.1.
  wait(2.8f);
  EXPECT_FALSE(active(fail.btn_reset.get()));
  wait(0.3f);
  EXPECT_TRUE(active(fail.btn_reset.get()));
}

TEST_F(PlayDialogTest, TheFailDialogsButtonsPostTheirEventsAndCloseIt) {
  BattleView& view = open();
  FailDialog& fail = *view.failDialog;
  fail.show(false);
  frames(1);
  fail.btn_reset->click();
  EXPECT_EQ(posts["Reset_game"], 1);
  EXPECT_FALSE(fail.isShow);
  EXPECT_TRUE(view.isShow);  // "Reset_game" changes nothing on the level screen
  EXPECT_TRUE(view.preGK);

  // The reset closed the dialog, so it is shown again for the second button. Going home, unlike
  // the reset, also hides the level screen and drops its loaded level.
  fail.show(false);
  frames(1);
  fail.btn_home->click();
  EXPECT_EQ(posts["goto_home"], 1);
  EXPECT_FALSE(fail.isShow);
  EXPECT_FALSE(view.isShow);
  EXPECT_FALSE(view.preGK);
}

TEST_F(PlayDialogTest, TheSuccessDialogCelebratesHalfASecondAfterEachShowAndMovesOn) {
  BattleView& view = open();
  SucDialog& suc = *view.sucDialog;
  // Two rounds show that the delay starts afresh with each show and that the effect can play again
  // after hiding itself.
  for (int show = 0; show < 2; ++show) {
    suc.show(true);
    // The checks at 0.4 and 0.6 seconds enclose the half second; by 2.1 seconds the pass must be
    // over.
    wait(0.4f);
    EXPECT_FALSE(suc.uiEffect->isPlay) << "show " << show;
    wait(0.2f);
    EXPECT_TRUE(suc.uiEffect->isPlay) << "show " << show;
    EXPECT_TRUE(active(suc.uiEffect->res.get())) << "show " << show;
    wait(1.5f);  // one pass, then the effect hides itself
    EXPECT_FALSE(suc.uiEffect->node()->activeSelf()) << "show " << show;
    suc.hide(false);
  }
  suc.show(false);
  frames(1);
  int before = posts["next_game"];
  suc.btn_next->click();
  // The notice appears even though the amount is 0.
  EXPECT_THAT(notices(), ElementsAre("获得0金币"));
  EXPECT_EQ(posts["next_game"], before + 1);
  EXPECT_FALSE(view.isShow);
  EXPECT_FALSE(suc.isShow);
}

TEST_F(PlayDialogTest, TheFailPanelClosesItselfAndRunsItsAction) {
  BattleView& view = open();
  FailGkCtn& panel = *view.failGkCtn;
  panel.node()->setActive(true);
  frames(1);
  // No action has been set yet, so cancel must simply close the panel.
  panel.btn_cancel->click();
  EXPECT_FALSE(panel.node()->activeSelf());

  int runs = 0;
  panel.setOnCancelFunc([&] { ++runs; });
  panel.node()->setActive(true);
  frames(1);
  // This button neither closes the panel nor runs the cancel action, so the single run counted
  // below comes from btn_cancel.
  panel.btn_gk->click();  // no action
  EXPECT_TRUE(panel.node()->activeSelf());
  panel.btn_cancel->click();
  EXPECT_FALSE(panel.node()->activeSelf());
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace vmtest
