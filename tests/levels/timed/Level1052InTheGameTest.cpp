// Level 1052 in the real game: the net follows a finger on the yard, never a press that the
// top bar or a dialog over the yard took.
#include <gtest/gtest.h>

#include "autoplay/Actor.h"
#include "levels/support/DemoBoot.h"
#include "support/GameBoot.h"
#include "velmora/Node.h"

namespace {

const char* const kNet = "field:GK1052.pos";

class Level1052InTheGame : public testing::Test {
 protected:
  void SetUp() override {
    leveltest::bootOnDemoSave(boot, 1052, 1052);
    ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("@btn_start"); }, 5));
    actor.tap("@btn_start");
    ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("@GK1052"); }, 5));
    actor.frames(2);
  }
  vm::Vec2 net() { return actor.rect(kNet).center(); }

  vmtest::GameBoot boot;
  autoplay::Actor actor;
};

TEST_F(Level1052InTheGame, PressesTheTopBarOrADialogTookNeverMoveTheNet) {
  vm::Vec2 rest = net();
  // The gear: held a moment, then released, which opens the settings over the yard.
  actor.press("field:GameView.btn_set");
  actor.frames(3);
  actor.release();
  EXPECT_EQ(net(), rest) << "the gear's press reached the net";
  ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("@btn_close"); }, 1));
  actor.frames(24);
  // The dialog's close button and its backdrop lie over the yard.
  actor.press("@btn_close");
  actor.frames(3);
  EXPECT_EQ(net(), rest) << "the close button's press reached the net";
  actor.release();
  actor.frames(24);
  EXPECT_FALSE(actor.visible("@btn_close"));

  // A finger on the yard itself still moves it.
  vm::Rect yard = actor.rect("@GK1052");
  vm::Vec2 spot{yard.x + yard.w * 0.8f, yard.y + yard.h * 0.2f};
  actor.press(spot);
  actor.frames(2);
  EXPECT_NEAR(net().x, spot.x, 1);
  EXPECT_NEAR(net().y, spot.y, 1);
  actor.release();
}

}  // namespace
