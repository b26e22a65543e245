// Level 1061 in the real game: the gravity it steers from the phone is given back when the
// player leaves for the grid or skips, so the levels after it fall as they were made to.
#include <gtest/gtest.h>

#include "autoplay/Actor.h"
#include "core/GameManager.h"
#include "levels/support/DemoBoot.h"
#include "support/GameBoot.h"
#include "velmora/Physics2D.h"

namespace {

class Level1061InTheGame : public testing::Test {
 protected:
  void SetUp() override {
    leveltest::bootOnDemoSave(boot, 1061, 1061);
    ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("@btn_start"); }, 5));
    actor.tap("@btn_start");
    ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("@GK1061"); }, 5));
    before = vm::Physics2D::gravity();
    actor.accel({0.5f, 0.5f, 0});
    actor.frames(2);
    ASSERT_EQ(vm::Physics2D::gravity(), (vm::Vec2{5, 5})) << "the phone steers while it plays";
  }
  void TearDown() override { actor.accel({0, -1, 0}); }

  vmtest::GameBoot boot;
  autoplay::Actor actor;
  vm::Vec2 before;
};

TEST_F(Level1061InTheGame, LeavingForTheGridGivesTheGravityBack) {
  actor.tap("field:GameView.btn_home");
  actor.frames(3);
  EXPECT_FALSE(actor.visible("@GK1061"));
  EXPECT_EQ(vm::Physics2D::gravity(), before);
}

TEST_F(Level1061InTheGame, SkippingGivesTheGravityBack) {
  int level = GameManager::Instance().curGk;
  actor.tap("field:BattleView.btn_tiao");
  ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("field:AlertDialog.btn_ok"); }, 1));
  actor.frames(24);  // the question pops in
  actor.tap("field:AlertDialog.btn_ok");
  actor.frames(3);
  EXPECT_EQ(GameManager::Instance().curGk, level + 1);
  EXPECT_EQ(vm::Physics2D::gravity(), before);
}

}  // namespace
