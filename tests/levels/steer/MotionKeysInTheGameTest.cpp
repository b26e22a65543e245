// On the desktop the keyboard stands in for the motion sensor, and the game says so: a level
// that reads the phone's moves shows which key does what, once per level and briefly, and its
// hint names the key; a touch level shows nothing, nor does a phone moved by a script.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/Actor.h"
#include "levels/support/DemoBoot.h"
#include "play/BattleView.h"
#include "play/MotionKeyLegend.h"
#include "play/TishiDialog.h"
#include "support/GameBoot.h"
#include "velmora/EventSystem.h"
#include "velmora/Motion.h"
#include "velmora/Node.h"
#include "velmora/Text.h"

namespace {

class MotionKeysInTheGame : public testing::Test {
 protected:
  /// Opens the game on `first` (levels up to `last` open) with the start button.
  void open(int first, int last, bool scriptedPhone = false) {
    leveltest::bootOnDemoSave(boot, first, last);
    ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("@btn_start"); }, 5));
    if (scriptedPhone) vm::Motion::setScriptedAcceleration({0, -1, 0});
    actor.tap("@btn_start");
    ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("@GK" + std::to_string(first)); }, 5));
  }
  MotionKeyLegend* legend() {
    BattleView* view = boot.find<BattleView>();
    return view ? view->motionLegend.get() : nullptr;
  }
  bool legendShown() { return legend() && legend()->shown(); }
  std::string legendText() { return legend()->txt_keys->text; }
  std::string hintText() { return boot.find<BattleView>()->tishiDialog->txt_cont->text; }
  void skip() {
    actor.tap("@btn_tiao");
    actor.wait(0.5f);
    actor.tap("field:AlertDialog.btn_ok");
    actor.wait(0.5f);
  }

  vmtest::GameBoot boot;
  autoplay::Actor actor;
};

TEST_F(MotionKeysInTheGame, AMotionLevelShowsItsKeyBrieflyAndOnlyTheFirstTime) {
  open(1061, 1062);
  ASSERT_TRUE(legendShown());
  EXPECT_NE(legendText().find("方向键"), std::string::npos) << legendText();
  // Out of the way: a press on it reaches the level under it.
  vm::Node* hit = vm::EventSystem::topmostAt(legend()->node()->worldBounds().center());
  for (vm::Node* n = hit; n; n = n->parent()) EXPECT_NE(n, legend()->node());
  actor.wait(MotionKeyLegend::kShownSeconds + MotionKeyLegend::kFadeSeconds + 0.1f);
  EXPECT_FALSE(legendShown());

  // Back on the grid and into the same level: it has been read once, it stays away.
  actor.tap("field:GameView.btn_home");
  actor.wait(0.5f);
  actor.tap("field:GameView.gkBtnAry[0]");  // the grid opens on 61 to 80
  actor.wait(0.5f);
  EXPECT_TRUE(actor.visible("@GK1061"));
  EXPECT_FALSE(legendShown());
}

TEST_F(MotionKeysInTheGame, TheHintNamesTheKeyAndATouchLevelShowsNoLegend) {
  open(1050, 1052);
  ASSERT_TRUE(legendShown()) << "1050 waits for a shake";
  EXPECT_NE(legendText().find("S 键"), std::string::npos) << legendText();
  actor.tap("@btn_ts");
  actor.wait(0.5f);
  EXPECT_NE(hintText().find("电脑上按 S 键代替摇一摇手机"), std::string::npos) << hintText();
  actor.tap("@btn_close");
  actor.wait(0.5f);

  // The next levels: a turn-over, then a touch level.
  skip();
  ASSERT_TRUE(actor.visible("@GK1051"));
  EXPECT_NE(legendText().find("F 键"), std::string::npos) << "a new level shows its own key";
  skip();
  ASSERT_TRUE(actor.visible("@GK1052"));
  EXPECT_FALSE(legendShown());
  actor.tap("@btn_ts");
  actor.wait(0.5f);
  EXPECT_EQ(hintText().find("电脑上"), std::string::npos) << hintText();
}

TEST_F(MotionKeysInTheGame, APhoneMovedByAScriptGetsNoLegend) {
  open(1051, 1051, true);
  EXPECT_FALSE(legendShown());
}

}  // namespace
