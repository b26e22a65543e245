/*
 * Exercises the scale, move and fade effects on canvas nodes and on plain nodes under the engine
 * root. Each test starts an effect, waits for one leg of its motion and compares the node with the
 * expected turning point. Apart from the one-shot scale pulse, the effects tested over time repeat
 * by themselves, and the checks cover what starts, stops or prevents them.
 */
#include <gtest/gtest.h>

#include "ui/effects/EffectTool.h"
#include "unit/ui/game/GameUiFixture.h"
#include "velmora/Image.h"
#include "velmora/Tween.h"

namespace vmtest {
namespace {

class EffectToolTest : public GameUiFixture {
 protected:
  vm::Node* world(float y) {
    auto n = vm::Node::create("Sprite");
    n->setLocalPosition({1, y});
    n->setParent(vm::Engine::instance().root());
    // The root holds the node after the local pointer is gone, so the raw pointer stays usable.
    return n.get();
  }
};

TEST_F(EffectToolTest, ScalePulseEndsBelowOneThenRunsTheActionOnce) {
  vm::Node* n = box(canvas(), "Btn", {0, 0}, {100, 100});
  int done = 0;
  EffectTool::ppScale(n, 0.05f, 0.1f, false, [&] { ++done; });
  wait(0.1f);
  EXPECT_NEAR(n->localScale().x, 1.05f, 1e-4);
  EXPECT_EQ(done, 0);
  wait(0.1f);
  // One more frame lets the action run after the second leg has ended.
  frames(1);
  EXPECT_NEAR(n->localScale().x, 0.95f, 1e-4);
  EXPECT_NEAR(n->localScale().y, 0.95f, 1e-4);
  EXPECT_EQ(done, 1);
  wait(1.0f);
  EXPECT_EQ(done, 1);
  // The pulse does not go back to 1; it rests where the second leg ended.
  EXPECT_NEAR(n->localScale().x, 0.95f, 1e-4);

  // Looping: the action is never run, the pulse goes on.
  vm::Node* m = box(canvas(), "Loop", {0, 0}, {100, 100});
  int looped = 0;
  EffectTool::ppScale(m, 0.1f, 0.1f, true, [&] { ++looped; });
  wait(0.5f);
  EXPECT_EQ(looped, 0);
  EXPECT_TRUE(vm::Tweens::isTweening(m));
}

TEST_F(EffectToolTest, InactiveTargetGetsNothingAtAll) {
  vm::Node* n = box(canvas(), "Off", {0, 0}, {100, 100});
  auto* img = n->addComponent<vm::Image>();
  n->setActive(false);
  int done = 0;
  EffectTool::ppScale(n, 0.05f, 0.1f, false, [&] { ++done; });
  EffectTool::ppScaleX(n, 0.2f, 0.1f, true);
  EffectTool::ppScaleY(n, 0.2f, 0.1f, true);
  EffectTool::ppMoveX(n, 5, 0.1f);
  EffectTool::ppMoveY(n, 5, 0.1f);
  EffectTool::ppMoveAnchorPosX(n, 5, 0.1f);
  EffectTool::ppMoveAnchorPosY(n, 5, 0.1f);
  EffectTool::ppFade(img, 0.1f);
  EffectTool::ppScale(nullptr, 0.05f, 0.1f, false, [&] { ++done; });
  EffectTool::ppFade(nullptr, 0.1f);
  // The target is checked when the effect is requested, so switching the node on later must not
  // start anything.
  n->setActive(true);
  wait(1.0f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(n->localScale(), (vm::Vec2{1, 1}));
  EXPECT_EQ(n->anchoredPosition(), (vm::Vec2{0, 0}));
  EXPECT_EQ(img->color.a, 1);
}

TEST_F(EffectToolTest, LoopingScaleXRepeatsEverySecondUntilTheNodeIsSwitchedOff) {
  vm::Node* n = box(canvas(), "Pulse", {0, 0}, {100, 100});
  EffectTool::ppScaleX(n, 0.2f, 0.5f, true);
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    wait(0.5f);
    // One leg adds 0.2 in 0.5 s and the next takes it away, a cycle of 1 s. The tolerance allows
    // for samples that land slightly off the turning point.
    EXPECT_NEAR(n->localScale().x, 1.2f, 0.02f);
    EXPECT_EQ(n->localScale().y, 1.0f);
    wait(0.5f);
    EXPECT_NEAR(n->localScale().x, 1.0f, 0.02f);
  }
  // Switched off mid-cycle: the cycle finishes, the next one does not start.
  wait(0.25f);
  n->setActive(false);
  wait(1.0f);
  n->setActive(true);
  // The running cycle finished while the node was off, so the scale is back at 1 and not stuck
  // halfway up.
  float settled = n->localScale().x;
  EXPECT_NEAR(settled, 1.0f, 1e-4);
  wait(1.0f);
  EXPECT_EQ(n->localScale().x, settled);
}

TEST_F(EffectToolTest, MoveYGoesUpAndBackFromWhereItStands) {
  vm::Node* n = world(3.0f);
  EffectTool::ppMoveY(n, 0.2f, 0.4f);
  wait(0.4f);
  EXPECT_NEAR(n->localPosition().y, 3.2f, 0.01f);
  wait(0.4f);
  EXPECT_NEAR(n->localPosition().y, 3.0f, 0.01f);
  // A third leg rises again, which shows that the move repeats without being asked to.
  wait(0.4f);
  EXPECT_NEAR(n->localPosition().y, 3.2f, 0.01f);
  EXPECT_EQ(n->localPosition().x, 1.0f);

  vm::Node* r = box(canvas(), "Arrow", {10, 0}, {50, 50});
  EffectTool::ppMoveAnchorPosX(r, 30, 0.25f);
  wait(0.25f);
  // The offset counts from the starting position: 10 + 30 = 40, then back to 10.
  EXPECT_NEAR(r->anchoredPosition().x, 40, 0.5f);
  wait(0.25f);
  EXPECT_NEAR(r->anchoredPosition().x, 10, 0.5f);
}

TEST_F(EffectToolTest, FadeBlinksOnceASecondWhileActive) {
  vm::Node* n = box(canvas(), "Blink", {0, 0}, {100, 100});
  auto* img = n->addComponent<vm::Image>();
  EffectTool::ppFade(img, 0.5f);
  for (int cycle = 0; cycle < 2; ++cycle) {
    wait(0.5f);
    EXPECT_NEAR(img->color.a, 0.0f, 0.03f);
    wait(0.5f);
    EXPECT_NEAR(img->color.a, 1.0f, 0.03f);
  }
}

}  // namespace
}  // namespace vmtest
