// The engine's animator on the packaged unit, and the unit's BaseController: triggers start
// clips, speed pauses and resumes, and the ends of the attack and death clips reach the owner.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "leftovers/unit/BaseController.h"
#include "unit/ui/game/GameUiFixture.h"
#include "velmora/Animator.h"
#include "velmora/Engine.h"
#include "velmora/SpriteRenderer.h"
#include "velmora/Template.h"

namespace vmtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnimatorTest : public GameUiFixture {
 protected:
  // The base set-up comes first because the unit is placed under the engine's root. A failed
  // assertion here keeps the test body from running, so the tests can use the pointers unchecked.
  // The closing frame lets the default clip begin.
  void SetUp() override {
    GameUiFixture::SetUp();
    unit = vm::Templates::instantiate("prefab/effect/unit/Unit", vm::Engine::instance().root());
    ASSERT_TRUE(unit);
    animator = unit->getComponent<vm::Animator>();
    ctrl = unit->getComponent<BaseController>();
    ASSERT_TRUE(animator && ctrl);
    ctrl->onController([this](const std::string& what) { heard.push_back(what); });
    frames(1);
  }
  std::string picture() const {
    std::string p = unit->getComponent<vm::SpriteRenderer>()->sprite.path();
    // Keeps what follows the last slash. Without a slash, npos + 1 wraps to 0 and the whole path
    // stays.
    return p.substr(p.rfind('/') + 1);
  }

  vm::Node* unit = nullptr;
  vm::Animator* animator = nullptr;
  BaseController* ctrl = nullptr;
  std::vector<std::string> heard;
};

TEST_F(AnimatorTest, TheDefaultClipLoopsThroughItsFrames) {
  EXPECT_EQ(animator->currentClip(), "idle");
  EXPECT_EQ(picture(), "idle_1");
  frames(24);  // 0.4 s of a 0.8 s clip of two frames
  EXPECT_EQ(picture(), "idle_2");
  int ends = 0;
  animator->findClip("idle")->onEnd.addListener([&](const vm::Args&) { ++ends; });
  // One round is 48 frames, so 96 frames hold two ends wherever in the clip the counting began.
  frames(24 * 4);
  EXPECT_EQ(ends, 2) << "a looping clip raises its end every time round";
  EXPECT_EQ(animator->currentClip(), "idle");
}

TEST_F(AnimatorTest, ATriggerStartsItsClipWhoseEndCallsTheBoundMethodThenReturnsToIdle) {
  ctrl->SetTrigger("attack");
  EXPECT_EQ(animator->currentClip(), "idle") << "the clip starts at the next frame";
  frames(1);
  EXPECT_EQ(animator->currentClip(), "attack");
  EXPECT_FALSE(animator->isTriggerSet("attack")) << "the trigger is used up";
  EXPECT_EQ(picture(), "attack_1");
  // The clip runs for about 30 frames. Checking after 29 and again after 31 leaves a frame on each
  // side for rounding in the summed frame times.
  frames(29);
  EXPECT_THAT(heard, IsEmpty());
  frames(2);
  EXPECT_THAT(heard, ElementsAre("Attack_Complete"));
  EXPECT_EQ(animator->currentClip(), "idle");
  frames(60);
  EXPECT_THAT(heard, ElementsAre("Attack_Complete"));
}

TEST_F(AnimatorTest, DeathHoldsItsLastFrameAndReportsOnce) {
  ctrl->SetTrigger("dead");
  // One frame to take up the trigger, 36 for the clip and one to spare. Unlike attack, this clip
  // does not give way to idle, so the last picture stays.
  frames(1 + 36 + 1);
  EXPECT_THAT(heard, ElementsAre("Dead_Complete"));
  EXPECT_TRUE(animator->holding());
  EXPECT_EQ(picture(), "dead_2");
  frames(60);
  EXPECT_THAT(heard, ElementsAre("Dead_Complete"));
}

TEST_F(AnimatorTest, AResetTriggerStartsNothingAndAnUnknownOneWaits) {
  ctrl->SetTrigger("attack");
  ctrl->ResetTrigger("attack");
  frames(2);
  EXPECT_EQ(animator->currentClip(), "idle");
  EXPECT_EQ(ctrl->getTrigger(), "attack") << "the last trigger fired, also after its reset";
  ctrl->SetTrigger("jump");
  frames(2);
  // No clip answers to "jump", so nothing uses the trigger up and it stays set.
  EXPECT_TRUE(animator->isTriggerSet("jump"));
  EXPECT_EQ(ctrl->getTrigger(), "jump");
}

TEST_F(AnimatorTest, SpeedPausesResumesAndScalesTheClips) {
  ctrl->SetTrigger("attack");
  frames(1);
  ctrl->stop();
  EXPECT_FALSE(ctrl->isPlay());
  float t = animator->clipTime();
  frames(120);
  // Exact equality is meant: at a standstill no time is added at all. The 120 frames would
  // otherwise cover the attack clip several times.
  EXPECT_EQ(animator->clipTime(), t);
  EXPECT_THAT(heard, IsEmpty());
  ctrl->play();
  EXPECT_TRUE(ctrl->isPlay());
  animator->speed = 0.5f;
  EXPECT_FALSE(ctrl->isPlay()) << "only speed 1 counts as playing";
  // At half speed 59 frames move the clip by 29.5, just short of its 30; two more bring it to 30.5
  // and past the end.
  frames(59);
  EXPECT_THAT(heard, IsEmpty());
  frames(2);
  EXPECT_THAT(heard, ElementsAre("Attack_Complete"));
}

TEST_F(AnimatorTest, AnEndWithNoCallbackDoesNothingAndANewCallbackReplacesTheOld) {
  ctrl->action = nullptr;
  // The completion methods are called directly, with no clip involved. The first meets an empty
  // callback and must return without calling it.
  ctrl->onAttackComplete();
  std::vector<std::string> second;
  ctrl->onController([&](const std::string& what) { second.push_back(what); });
  ctrl->onDeadComplete();
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_THAT(second, ElementsAre("Dead_Complete"));
}

TEST_F(AnimatorTest, AControllerWithoutAnAnimatorIsSafe) {
  auto bare = vm::Node::create("bare", false);
  bare->setParent(vm::Engine::instance().root());
  auto* c = bare->addComponent<BaseController>();
  frames(1);
  c->SetTrigger("attack");
  c->stop();
  EXPECT_FALSE(c->isPlay());
  // The controller keeps the trigger name itself, so it is remembered even with no animator to
  // receive it.
  EXPECT_EQ(c->getTrigger(), "attack");
}

}  // namespace
}  // namespace vmtest
