// The phone's back key (Escape on the desktop) in the real game: it closes the topmost dialog,
// else leaves the level for the home grid, else does nothing.
#include <gtest/gtest.h>

#include "flows/play/PlayFlow.h"
#include "home/GameView.h"
#include "ui/SceneTool.h"
#include "velmora/Input.h"

namespace playflow {
namespace {

class BackKeyFlowTest : public PlayFlow {
 protected:
  void back() {
    vm::Input::setKey(vm::Key::Escape, true);
    frames(1);
    vm::Input::setKey(vm::Key::Escape, false);
    frames(20);
  }
  bool levelShown() const { return SceneTool::isViewShow(SceneTool::BattleView); }
};

TEST_F(BackKeyFlowTest, ClosesTheDialogThenLeavesTheLevelThenDoesNothing) {
  enterLevel([](GameManager& gm) { gm.gold = 100; });
  play("tap @btn_ts\nwait 0.5");
  ASSERT_TRUE(dialogShown("TishiDialog"));

  back();
  EXPECT_FALSE(dialogShown("TishiDialog")) << "the topmost dialog closes first";
  EXPECT_TRUE(levelShown()) << "the level stays under it";

  back();
  EXPECT_FALSE(levelShown()) << "then the level gives way to the home grid";
  EXPECT_FALSE(game->find<GameView>()->isLevelShown());

  back();
  EXPECT_FALSE(levelShown());
  EXPECT_FALSE(game->quitRequested()) << "the home screen ignores the key";
  EXPECT_EQ(gm().gold, 75) << "nothing is bought or lost on the way";
}

TEST_F(BackKeyFlowTest, ADialogWithoutACloseButtonKeepsTheLevel) {
  enterLevel([](GameManager&) {});
  play("tap field:PlayProbeLevel.btn_win\nwait 2");
  ASSERT_TRUE(dialogShown("GuoguanDialog"));
  back();
  EXPECT_TRUE(dialogShown("GuoguanDialog")) << "the pass dialog is left by its own button";
  EXPECT_TRUE(levelShown());
}

}  // namespace
}  // namespace playflow
