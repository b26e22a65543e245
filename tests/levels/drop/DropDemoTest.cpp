// Level 1036 in the real game gives the top bar's gold icon back when solved and when skipped,
// and its coin, drawn above the top bar at the start, lies under the pass dialog's overlay once
// it is in the bowl (every solver through the real game is in
// tests/levels/demo/SolverDemoTest.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "autoplay/Actor.h"
#include "autoplay/Demo.h"
#include "core/GameManager.h"
#include "engine/src/Backend.h"
#include "home/GameView.h"
#include "levels/support/DemoBoot.h"
#include "support/GameBoot.h"
#include "velmora/App.h"
#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"

namespace {

namespace fs = std::filesystem;

using leveltest::bootOnDemoSave;

// Opens the game on level 1036 and checks that its coin sits on the disabled top-bar icon.
class Level1036InTheGame : public testing::Test {
 protected:
  void SetUp() override {
    bootOnDemoSave(boot, 1036, 1036);
    ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("@btn_start"); }, 5));
    actor.tap("@btn_start");
    ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("@GK1036"); }, 5));
    actor.frames(2);
    icon = GameView::img_sgold.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->enabled());
    EXPECT_EQ(actor.find("field:GK1036.img_gold")->worldPosition(), icon->node()->worldPosition());
  }

  vmtest::GameBoot boot;
  autoplay::Actor actor;
  vm::Image* icon = nullptr;
};

TEST_F(Level1036InTheGame, SolvingGivesTheIconBack) {
  actor.drag("field:GK1036.img_gold", "field:GK1036.img_wan", 0.5f);
  EXPECT_TRUE(icon->enabled());
  EXPECT_TRUE(actor.waitUntil([&] { return actor.visible("field:GuoguanDialog.btn_next"); }, 4));
}

// The brightness of the frame's pixel under the node's centre.
int brightnessAt(vm::Node* node) {
  vm::Engine::instance().ensureRendered();
  vm::FramePixels frame;
  EXPECT_TRUE(vm::Engine::instance().backend()->readPixels(frame));
  vm::Vec2 c = node->worldBounds().center();
  auto p = frame.at(static_cast<int>(c.x), static_cast<int>(c.y));
  return p[0] + p[1] + p[2];
}

TEST_F(Level1036InTheGame, TheCoinInTheBowlLiesUnderThePassDialogsOverlay) {
  vm::Node* coin = actor.find("field:GK1036.img_gold");
  int inTheTopBar = brightnessAt(coin);
  actor.drag("field:GK1036.img_gold", "field:GK1036.img_wan", 0.5f);
  ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("field:GuoguanDialog.btn_next"); }, 4));
  EXPECT_LT(brightnessAt(coin), inTheTopBar * 3 / 4) << "the coin shines through the overlay";
}

TEST_F(Level1036InTheGame, SkippingGivesTheIconBack) {
  int level = GameManager::Instance().curGk;
  actor.tap("field:BattleView.btn_tiao");
  ASSERT_TRUE(actor.waitUntil([&] { return actor.visible("field:AlertDialog.btn_ok"); }, 1));
  actor.frames(24);  // the question pops in
  actor.tap("field:AlertDialog.btn_ok");
  actor.frames(2);
  EXPECT_TRUE(icon->enabled());
  EXPECT_EQ(GameManager::Instance().curGk, level + 1);
}

}  // namespace
