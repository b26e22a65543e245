// The tutorial hand: which hand each step uses, where it points, its flip and wiggle, and the
// last step saved when the tutorial is hidden.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/LocalManager.h"
#include "leftovers/yindao/DataTool.h"
#include "unit/ui/game/GameUiFixture.h"
#include "velmora/Engine.h"
#include "velmora/Template.h"
#include "velmora/Tween.h"

namespace vmtest {
namespace {

// Puts one hand under the engine root and one under the canvas, then hands both to DataTool's
// static pointers, so tests can call showYindao and hideYindao without a running tutorial.
class DataToolTest : public GameUiFixture {
 protected:
  void SetUp() override {
    GameUiFixture::SetUp();
    // DataTool keeps its step and hands in statics that outlive a test, so they are reset on both
    // sides; a step left at 5 would break the test that expects yd_index to be 0.
    DataTool::ResetForTests();
    world = vm::Templates::instantiate(DataTool::kShouTemplate, vm::Engine::instance().root());
    ui = vm::Templates::instantiate(DataTool::kShouImgTemplate, canvas());
    ASSERT_TRUE(world && ui);
    DataTool::shou = world;
    DataTool::shouImg = ui;
  }
  void TearDown() override {
    DataTool::ResetForTests();
    GameUiFixture::TearDown();
  }
  // Loads the save through a fresh LocalManager, so the result comes from what ReadData finds and
  // not from the running GameManager's own fields. Gives -1 when no save record was loaded.
  int32_t savedYdIndex() {
    LocalManager store;
    store.ReadData();
    return store.savebaseVo ? store.savebaseVo->ydIndex : -1;
  }
  bool saveExists() {
    return std::filesystem::exists(GameManager::Instance().localManager.GAMEJM_PATH);
  }

  vm::Node* world = nullptr;
  vm::Node* ui = nullptr;
};

TEST_F(DataToolTest, StepZeroBeforeAnyOtherDoesNothing) {
  DataTool::showYindao(0, {1, 2, 0});
  EXPECT_FALSE(world->activeSelf());
  EXPECT_FALSE(ui->activeSelf());
  EXPECT_EQ(DataTool::yd_index, 0);
  DataTool::hideYindao();
  EXPECT_FALSE(saveExists()) << "nothing to remember yet";
}

struct StepCase {
  int32_t step;
  // True for the hand under the root, measured by worldPosition; false for the canvas hand,
  // measured by anchoredPosition. The wiggle distances differ accordingly: 0.2 or 1 for the first,
  // 10 for the second.
  bool world;
  float flipY;
  vm::Vec2 moved;  ///< where the wiggle's first leg took the hand, from (10, 20)
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << "step " << c.step; }

class DataToolStepTest : public DataToolTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DataToolStepTest, EachStepShowsItsHandWithItsFlipAndWiggle) {
  const StepCase& c = GetParam();
  DataTool::showYindao(c.step, {10, 20, 0});
  vm::Node* hand = c.world ? world : ui;
  vm::Node* other = c.world ? ui : world;
  EXPECT_TRUE(hand->activeSelf());
  EXPECT_FALSE(other->activeSelf());
  vm::Vec2 at = c.world ? hand->worldPosition() : hand->anchoredPosition();
  EXPECT_EQ(at, (vm::Vec2{10, 20}));
  EXPECT_EQ(hand->localScale(), (vm::Vec2{1, c.flipY}));
  frames(24);  // 0.4 s: the first leg
  vm::Vec2 moved = c.world ? hand->worldPosition() : hand->anchoredPosition();
  EXPECT_NEAR(moved.x, c.moved.x, 1e-3);
  EXPECT_NEAR(moved.y, c.moved.y, 1e-3);
  EXPECT_EQ(DataTool::yd_index, c.step);
}

// Step 2 is the one that wiggles sideways, from x 10 to 11. Steps 7 and -2 show the canvas hand
// but leave it standing at (10, 20).
INSTANTIATE_TEST_SUITE_P(
    Steps, DataToolStepTest,
    ::testing::Values(StepCase{1, true, 1, {10, 20.2f}}, StepCase{2, true, -1, {11, 20}},
                      StepCase{3, false, 1, {10, 30}}, StepCase{4, false, 1, {10, 30}},
                      StepCase{5, false, -1, {10, 30}}, StepCase{6, true, -1, {10, 20.2f}},
                      StepCase{7, false, 1, {10, 20}}, StepCase{-2, false, 1, {10, 20}}));

TEST_F(DataToolTest, TheSameStepTwiceStartsOneWiggleAndTheNextStepMovesTheSameHand) {
  DataTool::showYindao(3, {0, 0, 0});
  frames(6);
  // Repeats the step 6 frames into a 24-frame leg, when the hand is already off its place. A
  // second wiggle started from there would carry it past the 10-unit limit checked below.
  DataTool::showYindao(3, {0, 0, 0});
  frames(60);
  // One wiggle: the hand keeps between its place and 10 above it.
  EXPECT_GE(ui->anchoredPosition().y, -10.001f);
  EXPECT_LE(ui->anchoredPosition().y, 10.001f);
  DataTool::showYindao(4, {100, 300, 0});
  EXPECT_EQ(ui->anchoredPosition(), (vm::Vec2{100, 300}));
  // Looks after each single frame, because a wiggle left over from step 3 would pull the hand back
  // towards y 0 and might do so for a moment only.
  for (int i = 0; i < 120; ++i) {
    frames(1);
    ASSERT_NEAR(ui->anchoredPosition().y, 300, 10.01) << "frame " << i;
    ASSERT_EQ(ui->anchoredPosition().x, 100);
  }
  // kill returns how many tweens it removed, so 1 shows that step 4 replaced the old wiggle
  // instead of adding to it.
  EXPECT_EQ(vm::Tweens::kill(ui), 1) << "one wiggle runs on the hand";
}

TEST_F(DataToolTest, HidingStopsBothHandsAndSavesTheLastStepEveryTime) {
  // Steps 1 and 5 use different hands, so both have been put to use by the time hideYindao runs.
  DataTool::showYindao(1, {0, 0, 0});
  DataTool::showYindao(5, {0, 0, 0});
  frames(3);
  DataTool::hideYindao();
  EXPECT_FALSE(world->activeSelf());
  EXPECT_FALSE(ui->activeSelf());
  EXPECT_FALSE(vm::Tweens::isTweening(world));
  EXPECT_FALSE(vm::Tweens::isTweening(ui));
  EXPECT_EQ(GameManager::Instance().ydIndex, 5);
  EXPECT_EQ(savedYdIndex(), 5);
  // With the file gone, reading 5 again can only come from a new write by the second hide.
  std::filesystem::remove(GameManager::Instance().localManager.GAMEJM_PATH);
  DataTool::hideYindao();
  EXPECT_EQ(savedYdIndex(), 5) << "a second hide saves again";
}

}  // namespace
}  // namespace vmtest
