// The home screen's hand-over and its level grid on the real game: the start button opening
// the current level, and the grid's colours, locks and paging for saved progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AESTool.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "core/TimeTool.h"
#include "flows/game/GameFlow.h"
#include "home/GameView.h"
#include "home/GkBtn.h"
#include "services/ADTool.h"
#include "support/GameBoot.h"
#include "ui/AudioButton.h"
#include "unit/core/CoreTestEnv.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"

namespace {

using gameflow::Cell;
using gameflow::expected;
using gameflow::play;

/// The catalogue's last level, read on its own: the grid must agree with it.
int lastLevel() {
  ConfigManager catalogue;
  // ASSERT needs a function that returns void, so a failed load is recorded here and the count is
  // returned all the same.
  EXPECT_TRUE(catalogue.initData());
  return catalogue.getGKTotalNum();
}

/// The grid's page count for that catalogue (20 levels a page).
int pageCount() { return (lastLevel() + GameView::kPageSize - 1) / GameView::kPageSize; }

/// The page of levels first … first+19, each "locked", "whjte", "green" or "red".
std::vector<Cell> page(int first, const std::function<const char*(int)>& state) {
  std::vector<Cell> out;
  // The state function gets the level number, not the position on the page: page(21, ...) asks for
  // 21 to 40. There are always 20 cells, so a caller expecting a part-filled page has to cut the
  // list.
  for (int n = first; n < first + 20; ++n) out.push_back(expected(n, state(n)));
  return out;
}

class HomeGridFlow : public ::testing::Test {
 protected:
  // Looked up anew on each call, because seed shuts one game down and start builds another; a kept
  // reference would not survive that.
  GameView& home() { return *game.find<GameView>(); }
  /// Starts the saved game and goes from its level to the grid.
  void startAndGoHome() {
    ASSERT_TRUE(game.start(1));
    // The start button leads to the current level, not to the grid, so the way there goes through
    // the home button.
    play(game, "tap @btn_start\nframes 2\ntap @btn_home\nframes 2\n");
  }

  vmtest::GameBoot game;
};

TEST_F(HomeGridFlow, ANewGameOpensLevelOneAndItsGridHasOnlyLevelOneOpen) {
  // Even an empty change stores a save with consent given.
  gameflow::seed(game, [](GameManager&) {});
  startAndGoHome();
  const int pages = pageCount();
  // The steps below turn to page 2 and expect levels 21 to 40 there.
  ASSERT_GE(pages, 2);
  // Built piecewise: GCC 12 at -O3 reports a false overflow for "literal" + std::string&&.
  std::string of = "/";
  of += std::to_string(pages);
  EXPECT_EQ(home().curPage, 1);
  EXPECT_EQ(home().pageTotal, pages);
  EXPECT_EQ(gameflow::grid(home()), page(1, [](int n) { return n == 1 ? "whjte" : "locked"; }));
  play(game,
       std::string("expect text @txt_gk 第1关\nexpect text @txt_page 1") + of + "\ntap @btn_pre\n");
  EXPECT_EQ(home().curPage, 1) << "no page before the first";
  play(game, std::string("tap @btn_next\nexpect text @txt_page 2") + of + "\n");
  EXPECT_EQ(home().curPage, 2);
  EXPECT_EQ(gameflow::grid(home()), page(21, [](int) { return "locked"; }));
  std::string toTheEndAndOneMore;
  // One tap more than needed: with 4 pages the loop adds three taps, which go from page 2 to 3, to
  // 4, and then hit the end.
  for (int p = 2; p <= pages; ++p) toTheEndAndOneMore += "tap @btn_next\n";
  play(game, toTheEndAndOneMore + "expect text @txt_page " + std::to_string(pages) + of + "\n");
  EXPECT_EQ(home().curPage, pages) << "no page after the last";
}

TEST_F(HomeGridFlow, TheHomeScreenComesBackInPlaceAfterTheWindowWasResized) {
  gameflow::seed(game, [](GameManager&) {});
  ASSERT_TRUE(game.start(1));
  // The window shrinks while the login screen is up and the home screen still hidden.
  vm::Engine::instance().resize(375, 667);
  play(game, "frames 2\ntap @btn_start\nframes 2\ntap @btn_home\nframes 2\n");
  vm::Vec2 at = home().node()->worldPosition();
  // The middle of a 375 by 667 frame is (187.5, 333.5), checked to within one unit.
  EXPECT_NEAR(at.x, 375 / 2.0f, 1) << "the screen is back in the middle of the smaller frame";
  EXPECT_NEAR(at.y, 667 / 2.0f, 1);
  play(game, "expect active @btn_next\n");
}

TEST_F(HomeGridFlow, PassedLevelsAreGreenSkippedOnesRedAndOnlyTheNextIsOpen) {
  gameflow::seed(game, [](GameManager& gm) {
    // Levels up to maxSuccGK are passed, gkStateAry names the skipped ones among them, and curGk
    // is the open one. Level 26 is on page (26 - 1) / 20 + 1 = 2.
    gm.maxSuccGK = 25;
    gm.curGk = 26;
    gm.gkStateAry = {7, 12};
  });
  startAndGoHome();
  EXPECT_EQ(home().curPage, 2) << "the grid starts on the current level's page";
  std::string pageLine = "expect text @txt_page 2/";
  pageLine += std::to_string(pageCount());
  play(game, pageLine + "\n");
  EXPECT_EQ(gameflow::grid(home()), page(21, [](int n) {
              return n <= 25 ? "green" : n == 26 ? "whjte" : "locked";
            }));
  play(game, "tap @btn_pre\n");
  EXPECT_EQ(gameflow::grid(home()),
            page(1, [](int n) { return n == 7 || n == 12 ? "red" : "green"; }));
}

TEST_F(HomeGridFlow, ACurrentLevelPastTheEndOpensTheLastLevelOnTheLastPage) {
  const int last = lastLevel(), pages = pageCount();
  gameflow::seed(game, [last](GameManager& gm) {
    gm.maxSuccGK = last;
    // The state after the last level is passed: curGk names a level the catalogue does not have,
    // and the start button has to bring it back to the last one.
    gm.curGk = last + 1;
  });
  ASSERT_TRUE(game.start(1));
  play(game, "tap @btn_start\nframes 2\n");
  EXPECT_EQ(GameManager::Instance().curGk, last);
  std::string label = "expect text @txt_gk 第";
  label += std::to_string(last);
  play(game, label + "关\ntap @btn_home\n");
  EXPECT_EQ(home().curPage, pages);
  // The catalogue's levels on the last page, all passed (a part-filled page has more cells).
  int first = (pages - 1) * GameView::kPageSize + 1;
  std::vector<Cell> shown = gameflow::grid(home());
  // Checked before the resize, which would pad a shorter list with default cells instead of
  // failing.
  ASSERT_GE(shown.size(), static_cast<size_t>(last - first + 1));
  // With 70 levels, for example, there are 4 pages, first is 61 and 10 cells are kept.
  shown.resize(static_cast<size_t>(last - first + 1));
  std::vector<Cell> passed = page(first, [](int) { return "green"; });
  passed.resize(shown.size());
  EXPECT_EQ(shown, passed);
}

TEST_F(HomeGridFlow, TheLevelViewAndTheGridSwapTheirControls) {
  gameflow::seed(game, [](GameManager& gm) {
    gm.maxSuccGK = 3;
    gm.curGk = 4;
  });
  ASSERT_TRUE(game.start(1));
  // The same four controls are checked in both views with opposite results, so none can pass by
  // never changing. The level label must read the same in both.
  play(game,
       "tap @btn_start\n"
       "expect active @btn_home\nexpect active @btn_set\nexpect active @gkCtn2\n"
       "expect inactive @gkPanel\nexpect text @txt_gk 第4关\n"
       "tap @btn_home\n"
       "expect inactive @btn_home\nexpect inactive @btn_set\nexpect inactive @gkCtn2\n"
       "expect active @gkPanel\nexpect text @txt_gk 第4关\n");
  EXPECT_TRUE(home().isShow);
  // A tap on a solved level enters it again; locked ones ignore taps.
  play(game, "tap field:GameView.gkBtnAry[10]\nexpect active @gkPanel\n");
  // Index 10 is level 11, beyond the open level 4, so the tap must change nothing.
  EXPECT_EQ(GameManager::Instance().curGk, 4);
  play(game, "tap field:GameView.gkBtnAry[1]\n");
  // Index 1 is level 2, which is already solved; entering it moves curGk back.
  EXPECT_EQ(GameManager::Instance().curGk, 2);
  play(game, "expect inactive @gkPanel\nexpect active @btn_home\nexpect text @txt_gk 第2关\n");
}

/// Whether a page arrow looks off (faded) and ignores taps.
bool looksOff(const AudioButton* arrow) {
  auto* group = arrow->node()->getComponent<vm::CanvasGroup>();
  // Both signs are needed: an arrow that is only faded, only dead to taps, or without a
  // CanvasGroup does not count as off.
  return !arrow->interactable && group && group->alpha < 0.5f;
}

TEST_F(HomeGridFlow, SwipesTurnPagesAndTheArrowAtEitherEndLooksOff) {
  gameflow::seed(game, [](GameManager&) {});
  startAndGoHome();
  // The swipe points are fractions of the panel's bounds, not fixed positions, so they follow its
  // size. A full swipe covers 0.85 - 0.15 = 0.7 of its width.
  vm::Rect panel = game.find<GameView>()->gkCtn->parent()->worldBounds();
  vm::Vec2 right{panel.x + panel.w * 0.85f, panel.y + panel.h * 0.5f};
  vm::Vec2 left{panel.x + panel.w * 0.15f, panel.y + panel.h * 0.5f};
  auto swipe = [&](vm::Vec2 from, vm::Vec2 to, const char* in) {
    play(game, "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " to " +
                   std::to_string(to.x) + " " + std::to_string(to.y) + " in " + in + "\n");
  };
  EXPECT_TRUE(looksOff(home().btn_pre.get()));
  EXPECT_FALSE(looksOff(home().btn_next.get()));

  struct Case {
    const char* what;
    vm::Vec2 from, to;
    int page;
  };
  // The vertical drag covers 0.6 of the panel's height with no sideways movement, so its length
  // alone must not turn a page.
  vm::Vec2 top{right.x, panel.y + panel.h * 0.8f}, bottom{right.x, panel.y + panel.h * 0.2f};
  vm::Vec2 nudge{right.x - 30, right.y};
  // The rows form one sequence: each swipe starts on the page the row before it left, so moving or
  // dropping a row shifts those after it. Page 4 is taken as the last, which ties the table to a
  // catalogue of 61 to 80 levels.
  const Case cases[] = {
      {"to the left: the next page", right, left, 2}, {"once more", right, left, 3},
      {"to the right: back", left, right, 2},         {"up the grid: no turn", bottom, top, 2},
      {"a short nudge: no turn", right, nudge, 2},    {"left", right, left, 3},
      {"left to the last", right, left, 4},           {"past the last: stays", right, left, 4},
  };
  for (const Case& c : cases) {
    swipe(c.from, c.to, "0.2");
    EXPECT_EQ(home().curPage, c.page) << c.what;
  }
  EXPECT_TRUE(looksOff(home().btn_next.get()));
  EXPECT_FALSE(looksOff(home().btn_pre.get()));
  // The arrow is off on the last page, so this tap must not move the grid.
  play(game, "tap @btn_next\n");
  EXPECT_EQ(home().curPage, 4);

  // A swipe that starts on the open level does not enter it.
  play(game, "tap @btn_pre\ntap @btn_pre\ntap @btn_pre\n");
  // Three taps back from page 4; the tile used next is level 1 only on this page.
  ASSERT_EQ(home().curPage, 1);
  vm::Rect one = game.find<GameView>()->gkBtnAry[0]->node()->worldBounds();
  // Level 1 is open in a new game, so if the release counted as a tap the level would open and
  // gkPanel would go inactive.
  swipe(one.center(), {one.center().x + panel.w * 0.5f, one.center().y}, "0.2");
  play(game, "frames 2\nexpect active @gkPanel\n");
  EXPECT_EQ(home().curPage, 1) << "no page before the first";
}

TEST_F(HomeGridFlow, ALockedTileShakesAndSaysWhichLevelOpensIt) {
  gameflow::seed(game, [](GameManager& gm) {
    gm.maxSuccGK = 3;
    gm.curGk = 4;
  });
  startAndGoHome();
  GkBtn* ten = game.find<GameView>()->gkBtnAry[9].get();
  // A locked tile holds -1 in place of its level, so the 10 in the notice cannot come from
  // gkIndex.
  ASSERT_EQ(ten->gkIndex, -1);
  float rest = ten->node()->anchoredPosition().x;
  play(game, "tap field:GameView.gkBtnAry[9]\n");
  EXPECT_NE(ten->node()->anchoredPosition().x, rest) << "it shakes";
  auto notices = game.dump()["notices"].get<std::vector<std::string>>();
  // Comparing the whole list also proves that one press gives a single notice.
  EXPECT_EQ(notices, std::vector<std::string>{"第10关还没解锁，先过第4关"});
  // A second press while it shakes starts again from where it rests.
  play(game, "frames 2\ntap field:GameView.gkBtnAry[9]\nwait 0.5\n");
  // rest was read before the first press. A second shake that took the displaced position as its
  // start would end beside it.
  EXPECT_FLOAT_EQ(ten->node()->anchoredPosition().x, rest) << "and comes to rest in its place";
  EXPECT_EQ(GameManager::Instance().curGk, 4);
  play(game, "expect active @gkPanel\n");
}

TEST_F(HomeGridFlow, PauseOrResumeClearsTheAdShowingFlagOnlyAfterTheHandOver) {
  gameflow::seed(game, [](GameManager&) {});
  ASSERT_TRUE(game.start(1));
  ADTool::isShowAD = true;
  vm::Engine::instance().setPaused(true);
  EXPECT_TRUE(ADTool::isShowAD) << "the home screen has not been handed the game yet";
  // Resumed before the script runs, so the loop below begins with a real change to paused.
  vm::Engine::instance().setPaused(false);
  play(game, "tap @btn_start\n");
  for (bool paused : {true, false}) {
    // Set again in each round, so the resume has to clear the flag itself and cannot profit from
    // the pause before it.
    ADTool::isShowAD = true;
    vm::Engine::instance().setPaused(paused);
    EXPECT_FALSE(ADTool::isShowAD) << (paused ? "pause" : "resume");
  }
}

TEST_F(HomeGridFlow, TheSaveClockStampsTheHeartbeatOnDiskEveryPeriodWhileALevelPlays) {
  gameflow::seed(game, [](GameManager&) {});
  ASSERT_TRUE(game.start(1));
  play(game, "tap @btn_start\n");
  // A short period keeps the test quick; the clock counts game time all the same.
  home().heartTime = 2;
  const int64_t t0 = 1700000000;
  // The test clock takes microseconds while heartTime is in seconds, hence the factor.
  TimeTool::SetDeviceClockForTests(t0 * 1000000);
  std::string timeFile = game.dataDir() + "/timejm.json";
  // With consent saved, the start has already written this file; once it is removed, its return
  // proves that the save clock wrote it.
  std::filesystem::remove(timeFile);
  game.frames(60);
  EXPECT_FALSE(gameflow::exists(timeFile)) << "not before the period is over";
  // Counting 60 frames to a second, the first check falls at about 1 s and this one ends at 130 /
  // 60 = 2.17 s, just past the period of 2.
  game.frames(70);
  EXPECT_EQ(GameManager::Instance().heartTime, t0);
  ASSERT_TRUE(gameflow::exists(timeFile));
  auto record = nlohmann::json::parse(
      AESTool::RST_AesDecrypt_Base64(coretest::readFile(timeFile)).value_or(""), nullptr, false);
  // value returns the type of its default, here int; t0 fits, being below 2147483647.
  EXPECT_EQ(record.value("heartTime", 0), t0);
  // The set clock is static and would carry over into later tests in the same process.
  TimeTool::SetDeviceClockForTests(std::nullopt);
}

}  // namespace
