// Killing tweens, tweens ending with their targets and owners, and callbacks that change the
// list while it is being advanced.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "unit/tween/TweenFixture.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Component.h"
#include "velmora/SpriteRenderer.h"

using namespace vm;

namespace vmtest {
namespace {

using TweenLifetime = TweenFixture;

TEST_F(TweenLifetime, KillStopsWhereItIsWithoutCompleting) {
  int completed = 0;
  // Linear, so that stopping after half of the one second must leave x at 50.
  Tween t = Tweens::moveAnchoredX(node, 100, 1).ease(Ease::Linear).onComplete([&] { ++completed; });
  seconds(0.5f);
  t.kill();
  EXPECT_FALSE(t.active());
  seconds(1);
  EXPECT_NEAR(node->anchoredPosition().x, 50, 0.01f);
  EXPECT_EQ(completed, 0);
  // Asking for completion through a handle whose tween is gone must neither move the node to 100
  // nor run the callback.
  t.kill(true);  // a stale handle does nothing
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenLifetime, KillWithCompleteJumpsToTheFinalValue) {
  int completed = 0;
  Tween t =
      Tweens::moveAnchoredX(node, 100, 1).loops(2, LoopType::Yoyo).onComplete([&] { ++completed; });
  seconds(0.25f);
  t.kill(true);
  EXPECT_EQ(node->anchoredPosition().x, 0);  // two yoyo cycles end where they began
  // One callback for the whole tween, not one for each of its two cycles.
  EXPECT_EQ(completed, 1);
  seconds(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenLifetime, KillWithCompleteDuringTheDelayStillEndsAtTheTarget) {
  Tween t = Tweens::scale(node, 3.0f, 1).delay(2);
  // One frame into a two-second delay the tween has not started to move, so the final scale has to
  // be applied without any earlier step having run.
  frames(1);
  t.kill(true);
  EXPECT_EQ(node->localScale(), (Vec2{3, 3}));
}

TEST_F(TweenLifetime, KillByNodeStopsAllOfItsTweensAndNoOthers) {
  Node* other = addRect("Other");
  auto* group = node->addComponent<CanvasGroup>();
  int completed = 0;
  // Shared by all four tweens; the total of 1 at the end can therefore only come from the
  // survivor.
  auto count = [&] { ++completed; };
  Tweens::moveAnchoredX(node, 100, 1).onComplete(count);
  Tweens::scale(node, 2.0f, 1).onComplete(count);
  Tweens::fade(group, 0, 1).onComplete(count);
  Tween survivor = Tweens::moveAnchoredX(other, 100, 1).onComplete(count);
  seconds(0.5f);
  EXPECT_TRUE(Tweens::isTweening(node));
  // Two tweens target the node itself and one targets a component on it; killing by node takes in
  // all three.
  EXPECT_EQ(Tweens::kill(node), 3);
  EXPECT_FALSE(Tweens::isTweening(node));
  EXPECT_FALSE(Tweens::isTweening(group));
  // Taken right after the kill, part of the way through, so any later write by a killed tween
  // would show as a difference.
  Vec2 pos = node->anchoredPosition(), scale = node->localScale();
  float alpha = group->alpha;
  // The survivor has now had 1.5 s for its one second, so it is inactive because it finished and
  // not because it was killed.
  seconds(1);
  EXPECT_EQ(node->anchoredPosition(), pos);
  EXPECT_EQ(node->localScale(), scale);
  EXPECT_EQ(group->alpha, alpha);
  EXPECT_EQ(completed, 1);  // only the other node's tween
  EXPECT_EQ(other->anchoredPosition().x, 100);
  EXPECT_FALSE(survivor.active());
}

TEST_F(TweenLifetime, KillByComponentLeavesTheNodesOwnTweens) {
  auto* group = node->addComponent<CanvasGroup>();
  Tweens::fade(group, 0, 1);
  Tween move = Tweens::moveAnchoredX(node, 100, 1);
  EXPECT_TRUE(Tweens::isTweening(group));
  // The reach goes one way only: a node covers its components' tweens, but a component covers just
  // its own, so the move on the same node stays active.
  EXPECT_EQ(Tweens::kill(group), 1);
  EXPECT_TRUE(move.active());
  EXPECT_TRUE(Tweens::isTweening(node));
}

TEST_F(TweenLifetime, KillByNodeWithCompleteRunsEveryCallback) {
  int completed = 0;
  Tweens::moveAnchoredX(node, 100, 1).onComplete([&] { ++completed; });
  Tweens::rotate(node, 90, 1).onComplete([&] { ++completed; });
  frames(1);
  // Only one frame has run, so the exact 100 and 90 below come from the completing kill.
  EXPECT_EQ(Tweens::kill(node, true), 2);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(node->anchoredPosition().x, 100);
  EXPECT_EQ(node->localRotation(), 90);
}

TEST_F(TweenLifetime, DestroyedNodeEndsItsTweensWithoutCallbacks) {
  // The fade targets a component on a child, so destroying the parent must also end tweens further
  // down the tree.
  Node* child = addRect("Child", node);
  auto* group = child->addComponent<CanvasGroup>();
  int completed = 0;
  Tween move =
      Tweens::moveAnchoredX(node, 100, 1).ease(Ease::Linear).onComplete([&] { ++completed; });
  Tween fade = Tweens::fade(group, 0, 1).onComplete([&] { ++completed; });
  seconds(0.5f);
  Ref<Node> ref(node);
  Node::destroy(node);
  // The destruction is checked after a frame has run. From here on only ref and the handles may be
  // used, because node points at a destroyed object.
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(move.active());
  EXPECT_FALSE(fade.active());
  EXPECT_EQ(Tweens::activeCount(), 0);
  seconds(1);
  EXPECT_EQ(completed, 0);
}

// Destroys its node from update on the frame it is told to.
struct SelfDestroyer : Component {
  bool armed = false;
  void update() override {
    if (armed) Node::destroy(node());
  }
};

TEST_F(TweenLifetime, NodeDestroyedEarlierInTheFrameDoesNotComplete) {
  auto* destroyer = node->addComponent<SelfDestroyer>();
  int completed = 0;
  Tweens::moveAnchoredX(node, 100, 0.5f).onComplete([&] { ++completed; });
  // This runs 29 of the tween's 30 frames, so the next frame is the one that would complete it.
  // Updates come before the routines phase, which lets the node vanish first.
  seconds(0.5f - 1 / 60.0f);
  destroyer->armed = true;  // the tween would complete in this frame's routines phase
  frames(1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenLifetime, TargetThatReadsNullStopsTheTween) {
  // A detached node is freed without going through the scene's destruction.
  auto detached = Node::create("Loose", true);
  auto* sprite = detached->addComponent<SpriteRenderer>();
  int completed = 0;
  Tween move = Tweens::moveLocal(detached.get(), {5, 5}, 1).onComplete([&] { ++completed; });
  Tween fade = Tweens::fade(sprite, 0, 1).onComplete([&] { ++completed; });
  frames(2);
  // Shows that the fade was really running before its target disappears; otherwise the checks
  // below would prove little.
  EXPECT_LT(sprite->color.a, 1);
  // This handle is the node's only owner, so the node and its sprite are freed here while both
  // tweens still refer to them.
  detached.reset();
  seconds(1);
  EXPECT_FALSE(move.active());
  EXPECT_FALSE(fade.active());
  EXPECT_EQ(completed, 0);
}

// Has no behaviour of its own; it exists to be the owner of tweens that write somewhere else.
struct Holder : Component {};

TEST_F(TweenLifetime, OwnedTweenEndsWithItsOwner) {
  Node* ownerNode = addRect("Owner");
  auto* holder = ownerNode->addComponent<Holder>();
  float value = 0;
  int completed = 0;
  // A value tween with only a setter has no scene object to follow, so the owner is what ends it.
  Tween t = Tweens::value(0, 10, 1, [&](float v) { value = v; })
                .ease(Ease::Linear)
                .owner(holder)
                .onComplete([&] { ++completed; });
  // Here the target outlives the owner: node is never destroyed, yet the tween must stop with
  // holder.
  Tween onNode = Tweens::moveAnchoredX(node, 10, 1).owner(holder);
  EXPECT_TRUE(Tweens::isTweening(holder));
  seconds(0.5f);
  EXPECT_NEAR(value, 5, 0.01f);
  Node::destroy(ownerNode);
  frames(1);
  EXPECT_FALSE(t.active());
  EXPECT_FALSE(onNode.active());
  float frozen = value;
  seconds(1);
  EXPECT_EQ(value, frozen);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenLifetime, GenericTweenTiedToANodeEndsWithIt) {
  float value = 0;
  // target() ties the tween to the node although the setter writes only to a local variable, so it
  // is found by isTweening(node) and ends when the node does.
  Tween t = Tweens::value(1, 0, 1, [&](float v) { value = v; }).target(node);
  EXPECT_TRUE(Tweens::isTweening(node));
  frames(1);
  EXPECT_GT(value, 0.9f);
  Node::destroy(node);
  frames(1);
  EXPECT_FALSE(t.active());
}

TEST_F(TweenLifetime, CallbacksMayStartAndKillTweensDuringTheAdvance) {
  Node* other = addRect("Other");
  // -1 means the setter was never called, as the tweens only write values from 0 to 1.
  std::vector<float> values(200, -1);
  Tween victim = Tweens::moveAnchoredX(other, 100, 1);
  int chained = 0;
  // The first completion kills a tween later in the list and starts a chain of new ones; enough
  // of them to grow the storage while the list is being walked.
  Tweens::moveAnchoredY(node, 50, 0.1f).onComplete([&] {
    // The victim was started first in this test and is killed by another tween's completion, in
    // the middle of the walk over the list.
    victim.kill();
    for (int i = 0; i < 200; ++i)
      Tweens::value(0, 1, 0.1f, [&values, i](float v) { values[i] = v; });
    Tweens::moveAnchoredY(node, 0, 0.1f).onComplete([&] { ++chained; });
  });
  // Declared before it is assigned because the callback captures it by reference. By the time the
  // first update runs it holds the real handle, so the tween can kill itself from inside its own
  // step.
  Tween selfKiller;
  selfKiller = Tweens::scale(node, 2.0f, 1).onUpdate([&] { selfKiller.kill(); });
  // Six frames: the y tween completes in the sixth, and that is when the 200 new tweens are
  // created.
  seconds(0.1f);
  EXPECT_FALSE(victim.active());
  EXPECT_FALSE(selfKiller.active());
  Vec2 stopped = node->localScale();
  EXPECT_EQ(node->anchoredPosition().y, 50);
  // Started during the advance: their first step is on the next frame.
  EXPECT_EQ(std::count(values.begin(), values.end(), -1.0f), 200);
  seconds(0.1f);
  EXPECT_EQ(std::count(values.begin(), values.end(), 1.0f), 200);
  EXPECT_EQ(node->anchoredPosition().y, 0);
  EXPECT_EQ(chained, 1);
  // The self-killed scale has not moved during the second 0.1 s either.
  EXPECT_EQ(node->localScale(), stopped);
}

TEST_F(TweenLifetime, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
  LogCapture log;
  Node* other = addRect("Other");
  int completed = 0;
  // Three tweens in the same advance: one throws on completion, one throws from its setter once
  // past halfway, and the last must still finish normally.
  Tweens::moveAnchoredX(node, 10, 0.1f).onComplete([] {
    throw std::runtime_error("boom in completion");
  });
  Tweens::value(0, 1, 0.1f, [](float v) {
    if (v > 0.5f) throw std::runtime_error("boom in setter");
  });
  Tweens::moveAnchoredX(other, 10, 0.1f).onComplete([&] { ++completed; });
  seconds(0.2f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(other->anchoredPosition().x, 10);
  bool sawCompletion = false, sawSetter = false;
  for (auto& e : log.entries) {
    if (e.kind != LogKind::Exception) continue;
    if (e.text == "boom in completion") {
      sawCompletion = true;
      // The logged stack names the scene path of the tween's target. The value tween has no
      // target, so only its message is checked.
      EXPECT_NE(e.stack.find("/Scene/Canvas/Target"), std::string::npos) << e.stack;
    }
    sawSetter = sawSetter || e.text == "boom in setter";
  }
  EXPECT_TRUE(sawCompletion);
  EXPECT_TRUE(sawSetter);
}

TEST_F(TweenLifetime, NullTargetsGiveInactiveHandles) {
  // The factory still returns a handle that can be chained. FAIL() would report the test if the
  // callback ever ran, and the 0.1 s at the end gives it the time to do so.
  Tween t = Tweens::move(nullptr, {1, 1}, 1).ease(Ease::Linear).onComplete([] { FAIL(); });
  EXPECT_FALSE(t.active());
  // A bare nullptr would not say which overload is meant, as fade also takes a sprite and kill
  // also takes a component.
  EXPECT_FALSE(Tweens::fade(static_cast<CanvasGroup*>(nullptr), 0, 1).active());
  EXPECT_EQ(Tweens::kill(static_cast<Node*>(nullptr)), 0);
  seconds(0.1f);
}

}  // namespace
}  // namespace vmtest
