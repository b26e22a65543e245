/*
 * Plays sprite sequences on a running test engine and checks which sprite is shown after a given
 * number of frames. Each test builds an effect node with a child called "res" that holds the
 * picture, calls play, steps the engine with frames() and finds the picture's sprite in the
 * effect's list. Completion callbacks count the passes and record when they end. The expected
 * numbers rest on one sum: a pass takes the number of sprites times sp frames, where sp is 2
 * unless a test sets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "ui/effects/Effect.h"
#include "ui/effects/UIEffect.h"
#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/SpriteRenderer.h"
#include "velmora/Time.h"

namespace {

// Ten shared sprites that differ from one another.
std::vector<vm::Sprite> spriteList(int count) {
  // count may not exceed the ten entries here. They have to differ, because frameIndex returns the
  // first match and a repeated sprite would be reported under the earlier index.
  static const char* paths[] = {"img/ui/arrow_left", "img/ui/arrow_right", "img/ui/btn_blue",
                                "img/ui/btn_gray",   "img/ui/btn_green",   "img/ui/btn_orange",
                                "img/ui/btn_purple", "img/ui/btn_red",     "img/ui/close",
                                "img/ui/dot"};
  std::vector<vm::Sprite> out;
  for (int i = 0; i < count; ++i) out.push_back(vm::Sprite::load(paths[i]));
  return out;
}

// Turns the sprite on show back into its place in the list; -1 means it is none of them.
int frameIndex(const std::vector<vm::Sprite>& list, const vm::Sprite& s) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == s) return static_cast<int>(i);
  return -1;
}

class FrameEffectTest : public vmtest::EngineFixture {
 protected:
  void SetUp() override { startEngine(); }

  // E is the effect and Picture the component it drives. The sprites and the "res" child are in
  // place before the node joins the tree. The tree then keeps the node alive, so the plain pointer
  // stays usable after the local handles are gone.
  template <class E, class Picture>
  E* make(int spriteCount, bool onCanvas) {
    auto node = vm::Node::create("Effect", onCanvas);
    auto* effect = node->template addComponent<E>();
    effect->sprs = spriteList(spriteCount);
    auto res = vm::Node::create("res", onCanvas);
    res->template addComponent<Picture>();
    res->setParent(node.get());
    vm::Engine& e = vm::Engine::instance();
    node->setParent(onCanvas ? e.canvas() : e.root());
    return effect;
  }
  UIEffect* makeUi(int spriteCount) { return make<UIEffect, vm::Image>(spriteCount, true); }
};

TEST_F(FrameEffectTest, CreationFindsResAndHidesIt) {
  UIEffect* fx = makeUi(3);
  ASSERT_TRUE(fx->res);
  EXPECT_EQ(fx->res->node()->name, "res");
  EXPECT_FALSE(fx->res->node()->activeSelf());
  EXPECT_FALSE(fx->isPlay);
  // The default step, on which the frame counts of the tests below depend.
  EXPECT_EQ(fx->sp, 2);
}

// The arguments of play are, in order: loop, hide the node at the end, number of passes, and pause
// between passes in seconds.
TEST_F(FrameEffectTest, OneShotShowsEveryFrameOnceThenRunsFuncAndHides) {
  UIEffect* fx = makeUi(10);
  int calls = 0, callFrame = -1, frame = 0;
  bool activeWhenCalled = false;
  // Captures frame by reference, which is why it is declared outside the loop: the callback can
  // then note the frame it ran in.
  fx->OnComplete([&] {
    ++calls;
    callFrame = frame;
    activeWhenCalled = fx->node()->activeSelf();
  });
  fx->play(false, true, -1, 0);
  EXPECT_TRUE(fx->res->node()->activeSelf());
  EXPECT_EQ(frameIndex(fx->sprs, fx->res->sprite), 0);

  std::vector<int> shown;
  for (frame = 1; frame <= 40; ++frame) {
    frames(1);
    int idx = frameIndex(fx->sprs, fx->res->sprite);
    // A sprite stays for two frames, so repeats in a row are folded into one entry. A skipped
    // sprite or a return to the first would still show in the list. Forty frames are twice the
    // length of the pass, enough to catch a second one.
    if (shown.empty() || shown.back() != idx) shown.push_back(idx);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(calls, 1);
  // sp 2: the tenth sprite comes with the twentieth frame, and the pass ends with it.
  EXPECT_EQ(callFrame, 20);
  EXPECT_TRUE(activeWhenCalled);  // the action runs before the node is hidden
  EXPECT_FALSE(fx->node()->activeSelf());
  EXPECT_FALSE(fx->isPlay);
}

TEST_F(FrameEffectTest, CountedLoopPausesBetweenPassesAndStopsOnTheLastFrame) {
  UIEffect* fx = makeUi(4);
  std::vector<float> passEnds;
  fx->OnComplete([&] { passEnds.push_back(vm::Time::time()); });
  float start = vm::Time::time();
  fx->play(true, false, 3, 0.5f);
  // Three passes and two pauses take about 3 * 0.133 + 2 * 0.5 = 1.4 seconds. The rest of the four
  // seconds shows that no fourth pass follows.
  frames(60 * 4);

  ASSERT_EQ(passEnds.size(), 3u);
  const float pass = 8.0f / 60.0f;  // four sprites, two frames each
  const float slack = 2.5f / 60.0f;
  EXPECT_NEAR(passEnds[0] - start, pass, slack);
  // The end of one pass and the next are a pause and a full pass apart: 0.5 + 0.133, about 0.633
  // seconds.
  EXPECT_NEAR(passEnds[1] - passEnds[0], 0.5f + pass, slack);
  EXPECT_NEAR(passEnds[2] - passEnds[1], 0.5f + pass, slack);
  EXPECT_FALSE(fx->isPlay);
  EXPECT_EQ(fx->loopCount, 0);
  EXPECT_TRUE(fx->node()->activeSelf());
  EXPECT_TRUE(fx->res->node()->activeSelf());
  EXPECT_EQ(frameIndex(fx->sprs, fx->res->sprite), 3);
}

// Without isLoop the count of 5 is ignored. With it, 0 and 1 both mean one pass, and -1 means no
// end.
TEST_F(FrameEffectTest, PassCountsFollowLoopArguments) {
  struct Case {
    bool isLoop;
    int loopCount;
    int passes;  // -1: still playing after many passes
  } cases[] = {{false, 5, 1}, {true, 0, 1}, {true, 1, 1}, {true, 2, 2}, {true, -1, -1}};
  for (const auto& c : cases) {
    UIEffect* fx = makeUi(2);
    int passes = 0;
    fx->OnComplete([&] { ++passes; });
    fx->play(c.isLoop, false, c.loopCount, 0);
    frames(4 * 12);  // a pass is four frames: twelve passes' worth
    if (c.passes < 0) {
      EXPECT_EQ(passes, 12) << "endless";
      EXPECT_TRUE(fx->isPlay);
    } else {
      EXPECT_EQ(passes, c.passes) << "isLoop " << c.isLoop << " loopCount " << c.loopCount;
      EXPECT_FALSE(fx->isPlay);
    }
    // The callback refers to passes, which ends with this round of the loop, so the endless effect
    // has to be gone before then.
    vm::Node::destroy(fx->node());
    frames(1);
  }
}

TEST_F(FrameEffectTest, FadeRunsTheActionWhenItEndsAndPlayRestoresAlpha) {
  UIEffect* fx = makeUi(2);
  fx->res->color = {0.2f, 0.4f, 0.6f, 1};
  // The fade of 0.25 seconds is about 15 frames and follows the pass of four. The checks fall at
  // frame 4, at frame 12 about halfway through, and at frame 24 when it is over.
  fx->setTran(0.25f);
  int calls = 0;
  fx->OnComplete([&] { ++calls; });
  fx->play(false, true, 0, 0);
  frames(4);  // the pass ends: the fade starts
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(fx->node()->activeSelf());
  frames(8);
  EXPECT_EQ(calls, 0);
  EXPECT_LT(fx->res->color.a, 1.0f);
  EXPECT_GT(fx->res->color.a, 0.0f);
  frames(12);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(fx->res->color.a, 0.0f);
  EXPECT_FALSE(fx->node()->activeSelf());

  // The fade left the node hidden, and play does not show it again. A transition of 0 then turns
  // the fade off.
  fx->node()->setActive(true);
  fx->setTran(0);
  fx->play(false, false, 0, 0);
  EXPECT_FLOAT_EQ(fx->res->color.a, 1.0f);
  EXPECT_FLOAT_EQ(fx->res->color.r, 0.2f);  // the colour is kept, only alpha returns
}

TEST_F(FrameEffectTest, StillFrameAndStop) {
  UIEffect* fx = makeUi(5);
  fx->play(true, false, -1, 0);
  frames(3);
  // With a single number, play shows that sprite as a still picture and ends the running loop.
  fx->play(3);
  EXPECT_FALSE(fx->isPlay);
  EXPECT_EQ(frameIndex(fx->sprs, fx->res->sprite), 3);
  frames(10);
  EXPECT_EQ(frameIndex(fx->sprs, fx->res->sprite), 3);  // no stepping

  fx->play(true, false, -1, 0);
  fx->stop();
  EXPECT_FALSE(fx->isPlay);
  EXPECT_FALSE(fx->node()->activeSelf());
  // play does not activate the effect's own node: a stopped effect stays hidden.
  fx->play(true, false, -1, 0);
  EXPECT_FALSE(fx->node()->activeSelf());
}

TEST_F(FrameEffectTest, WorldEffectStepsItsSpriteRenderer) {
  auto* fx = make<Effect, vm::SpriteRenderer>(3, false);
  ASSERT_TRUE(fx->res);
  int calls = 0;
  fx->OnComplete([&] { ++calls; });
  // One frame per sprite, so three sprites are done after three frames.
  fx->setSp(1);
  fx->play(false, true, 0, 0);
  frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frameIndex(fx->sprs, fx->res->sprite), 2);
  EXPECT_FALSE(fx->node()->activeSelf());
}

}  // namespace
