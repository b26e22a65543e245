// The hand-over from the login screen to the level screen, and the way back to the grid, on
// the real game with its level screen and levels.
#include <gtest/gtest.h>

#include <string>

#include "core/BaseEvent.h"
#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "flows/game/GameFlow.h"
#include "home/GameView.h"
#include "home/LoginView.h"
#include "play/BattleView.h"
#include "support/GameBoot.h"
#include "ui/Prompt.h"
#include "ui/SceneTool.h"

namespace {

using gameflow::expected;
using gameflow::play;

// Starts each scenario from progress saved to disk and drives it with taps and posted events. Both
// accessors search again at every call, so they stay usable when a test restarts the game.
// battle() may return null and needs a check first; home() dereferences at once and needs a
// started game.
class LevelHandOverFlow : public ::testing::Test {
 protected:
  GameView& home() { return *game.find<GameView>(); }
  BattleView* battle() { return game.find<BattleView>(); }

  vmtest::GameBoot game;
};

TEST_F(LevelHandOverFlow, TheStartButtonOpensTheCurrentLevelWithItsTitleAndLabel) {
  struct Case {
    int curGk, maxSuccGK;
    const char* level;  ///< the level template's copy
  };
  // The cases are a new game, the first unsolved level after some progress, and a solved level
  // entered again (12 with 20 passed). The template number is 1000 plus the level, so level 12
  // gives GK1012.
  for (Case c : {Case{1, 0, "GK1001"}, Case{4, 3, "GK1004"}, Case{12, 20, "GK1012"}}) {
    SCOPED_TRACE(c.level);
    gameflow::seed(game, [&](GameManager& gm) {
      gm.curGk = c.curGk;
      gm.maxSuccGK = c.maxSuccGK;
    });
    ASSERT_TRUE(game.start(1));
    play(game, "expect dump /screens/GameView/shown false\ntap @btn_start\nframes 2\n");
    EXPECT_EQ(game.find<LoginView>(), nullptr) << "the login screen removes itself";
    ASSERT_NE(battle(), nullptr);
    EXPECT_TRUE(home().isShow);
    EXPECT_TRUE(battle()->isShow);
    ASSERT_TRUE(battle()->preGK);
    EXPECT_EQ(battle()->preGK->name, c.level);
    std::string title = GameManager::Instance().configManager.getGuankaVo(c.curGk).title;
    EXPECT_EQ(battle()->txt_title->text, title);
    std::string label = "第" + std::to_string(c.curGk) + "关";
    play(game, "expect missing @btn_start\nexpect text @txt_gk " + label +
                   "\nexpect text @txt_title " + title + "\nexpect dump /level/template " +
                   c.level + "\nexpect dump /screens/BattleView/shown true\n");
    EXPECT_EQ(GameManager::Instance().useGoldGK, -1);
    // The next case seeds its own progress, which boots the game again, so this run has to end
    // first.
    game.shutdown();
  }
}

TEST_F(LevelHandOverFlow, ReturningHomeAfterARunOfLevelsShowsThePageLastShown) {
  gameflow::seed(game, [](GameManager& gm) {
    gm.curGk = 18;
    gm.maxSuccGK = 17;
  });
  ASSERT_TRUE(game.start(1));
  play(game, "tap @btn_start\nframes 2\n");
  // Six levels are passed, 18 to 23. Each pass moves curGk on by one, which leaves 24 as current
  // and 23 as the highest solved.
  for (int level = 18; level <= 23; ++level) {
    // The level's script reports it solved; the pass dialog comes 1.5 s later.
    EventBus::Instance().post(BaseEvent(GameEvent::Tan_guo));
    // The wait must outlast the 1.5 s before the dialog, or there is no next button to tap.
    play(game, "wait 2\ntap @btn_next\nframes 2\nexpect text @txt_gk 第" +
                   std::to_string(level + 1) + "关\n");
  }
  EXPECT_EQ(GameManager::Instance().curGk, 24);
  EXPECT_EQ(GameManager::Instance().maxSuccGK, 23);

  play(game, "tap @btn_home\nframes 2\nexpect dump /level/shown false\n");
  // The run began at level 18, on page 1, and crossed to page 2 at level 21 without the grid being
  // shown.
  EXPECT_EQ(home().curPage, 1) << "the page last shown, not the current level's";
  std::vector<gameflow::Cell> page1;
  // The page number is kept but the colours are not: 18 to 20 were unsolved when the run began and
  // must be green now.
  for (int n = 1; n <= 20; ++n) page1.push_back(expected(n, "green"));
  EXPECT_EQ(gameflow::grid(home()), page1);
  EXPECT_FALSE(battle()->preGK) << "leaving for the grid drops the level copy";

  play(game, "tap @btn_next\n");
  std::vector<gameflow::Cell> page2;
  for (int n = 21; n <= 40; ++n)
    page2.push_back(expected(n, n <= 23 ? "green" : n == 24 ? "whjte" : "locked"));
  EXPECT_EQ(gameflow::grid(home()), page2);

  // Back into a level from the grid: the level screen is shown again with that level.
  play(game, "tap field:GameView.gkBtnAry[3]\nframes 2\nexpect text @txt_gk 第24关\n");
  // Button 3 of page 2 is level 21 + 3 = 24. It is already the current level, but its copy was
  // dropped on leaving, so it has to be built again.
  EXPECT_TRUE(battle()->isShow);
  EXPECT_EQ(GameManager::Instance().curGk, 24);
}

TEST_F(LevelHandOverFlow, NoticesOfTheLevelScreenDrawOverEverything) {
  // Skipping a level costs 50 gold, so 10 is too little and the tap on the skip button brings up
  // the notice instead.
  gameflow::seed(game, [](GameManager& gm) { gm.gold = 10; });
  ASSERT_TRUE(game.start(1));
  play(game, "tap @btn_start\nframes 2\ntap @btn_tiao\nframes 2\n");
  play(game, "expect dump /notices/0 金币不够\n");
  ASSERT_FALSE(SceneTool::promptAry.empty());
  vm::Node* notice = SceneTool::promptAry.front()->node();
  vm::Node* main = game.node("Main");
  ASSERT_TRUE(main && notice);
  // Children draw in order, so the last child of Main lies on top of its other layers.
  vm::Node* top = main->child(main->childCount() - 1);
  EXPECT_EQ(top->name, "topCanvas");
  EXPECT_TRUE(top->isAncestorOf(notice)) << "the last layer of the scene holds the notices";
  // The notice goes away by itself: no tap is made before the list is empty.
  play(game, "wait 2\nexpect dump /notices []\n");
}

}  // namespace
