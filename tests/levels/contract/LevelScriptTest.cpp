// The shared shape of level scripts: creation, start, success, delayed calls, pointer follow.
#include <gtest/gtest.h>

#include <functional>

#include "core/GameManager.h"
#include "levels/LevelScript.h"
#include "levels/LevelTool.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Button.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/Input.h"
#include "velmora/Template.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

namespace {

// A level made for these tests: counts its starts and wires one button.
class GK9901 : public LevelScript {
 public:
  vm::Ref<vm::Button> btn_ok;
  vm::Ref<vm::Image> img_cuo;
  int starts = 0;
  bool hadGameManagerAtStart = false;
  int delayedRuns = 0;
  /// Across copies, so a destroyed copy's call would still show.
  static inline int allDelayedRuns = 0;

  // Runs on the copy's first frame, not on instantiation, so a test can set things up between
  // make() and the first actor.frames() call.
  void initData() override {
    ++starts;
    // Records the check at start time, because a look at the pointer after the frames have run
    // could not tell whether it was set before initData.
    hadGameManagerAtStart = gameManager == &GameManager::Instance();
    LevelTool::hideMark(img_cuo.get());
    onClick(btn_ok.get(), [this] {
      LevelTool::rightMark(img_cuo.get());
      postSuccess();
    });
  }
  // Queues one call half a second ahead. It raises both the copy's own counter and the static one,
  // which can still be read once the copy is destroyed.
  void startDelay() {
    delayToInvoke(
        [this] {
          ++delayedRuns;
          ++allDelayedRuns;
        },
        0.5f);
  }
};

// The template below is text, so the type, its two references and its methods have to be
// registered under the names the text uses.
VM_REGISTER(GK9901) {
  t.base("LevelScript");
  t.field("btn_ok", &GK9901::btn_ok);
  t.field("img_cuo", &GK9901::img_cuo);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("startDelay", &GK9901::startDelay);
}

// The mark has raycastTarget off, so it takes no taps, and a CanvasGroup, whose alpha the tests
// read to follow the fade.
constexpr const char* kLevel = R"({
  "name": "GK9901", "rect": {"stretch": true},
  "components": [{"type": "GK9901", "btn_ok": "btn_ok", "img_cuo": "img_cuo"}],
  "children": [
    {"name": "btn_ok", "rect": {"pos": [0, -200], "size": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Piece", "rect": {"pos": [100, 100], "size": [80, 80]}, "components": [{"type": "Image"}]},
    {"name": "img_cuo", "rect": {"size": [120, 120]},
     "components": [{"type": "Image", "sprite": "img/res/cha", "raycastTarget": false}, {"type": "CanvasGroup"}]}
  ]
})";

class LevelScriptTest : public leveltest::LevelFixture {
 protected:
  // Puts a fresh copy on the stage and points level_ at it. Both level_ and the returned script
  // are plain pointers that go stale when the level is destroyed, so a test that destroys it must
  // call make() again before using them.
  GK9901* make() {
    auto copy = vm::Templates::instantiateText(kLevel, "GK9901 test level");
    copy->setParent(stage_->area());
    level_ = copy.get();
    return copy->getComponent<GK9901>();
  }
  vm::Node* level_ = nullptr;
};

TEST_F(LevelScriptTest, TakesTheGameStateAndStartsOnceBeforeTheFirstFrame) {
  GK9901* script = make();
  EXPECT_EQ(script->starts, 0);
  actor.frames(3);
  EXPECT_EQ(script->starts, 1);
  EXPECT_TRUE(script->hadGameManagerAtStart);
  EXPECT_EQ(script->levelId(), 9901);
  EXPECT_EQ(script->picturePath("bg"), "img/res/gk/9901/bg");
}

TEST_F(LevelScriptTest, FadingMarkAndSuccessThroughARealTap) {
  GK9901* script = make();
  actor.frames(1);
  vm::CanvasGroup* group = level_->find("img_cuo")->getComponent<vm::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha, 0);
  LevelTool::wrongMark(script->img_cuo.get());
  EXPECT_FLOAT_EQ(group->alpha, 1);
  actor.wait(0.5f);
  // Half a second takes alpha from 1 to about 0.5; the tolerance of 0.05 absorbs the frame steps.
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  // The tap lands while the cross is still half faded. If that fade kept running under the tick,
  // alpha would have dropped below 1 by the check after the wait.
  actor.tap("path:" + level_->find("btn_ok")->path());
  // The tick replaces the fading cross and stays.
  actor.wait(1.2f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(script->img_cuo->sprite.path(), LevelTool::kTick);
  EXPECT_EQ(successes(), 1);
  actor.tap("path:" + level_->find("btn_ok")->path());
  EXPECT_EQ(successes(), 2);  // the level screen ignores repeats; the level may post again
}

TEST_F(LevelScriptTest, DelayedCallsAndFadesEndWithTheLevel) {
  // The counter is static and outlives each test's level, so it is zeroed first.
  GK9901::allDelayedRuns = 0;
  GK9901* script = make();
  actor.frames(1);
  script->startDelay();
  LevelTool::wrongMark(script->img_cuo.get());
  // Only 0.2 of the 0.5 seconds pass, so the delayed call and the fade are both pending when the
  // level is destroyed.
  actor.wait(0.2f);
  vm::Node::destroy(level_);
  // Well past the 0.3 seconds that were left, so a surviving call would have run by now.
  actor.wait(1.0f);
  EXPECT_EQ(vm::Tweens::activeCount(), 0);
  EXPECT_EQ(GK9901::allDelayedRuns, 0);

  // The counterpart on a living level: without it, a delay that never fires would pass the zero
  // check above.
  script = make();
  actor.frames(1);
  script->startDelay();
  actor.wait(0.6f);
  EXPECT_EQ(script->delayedRuns, 1);
}

TEST_F(LevelScriptTest, HandlersThatOutliveTheLevelDoNothingOnceItIsGone) {
  GK9901* script = make();
  actor.frames(1);
  // A button outside the level's copy, as the host lends one, and a callback kept elsewhere.
  auto outside = vm::Node::create("Lent", true);
  // Parented to the stage area rather than to level_, so destroying the level leaves the button in
  // place to be pressed again.
  outside->setParent(stage_->area());
  auto* button = outside->addComponent<vm::Button>();
  int clicks = 0;
  script->onClick(button, [&clicks] { ++clicks; });
  int calls = 0;
  // The wrapped callback is held by the test, so it can still be called after the script has gone.
  std::function<void()> kept = script->whileAlive([&calls] { ++calls; });
  button->press();
  kept();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(calls, 1);

  vm::Node::destroy(level_);
  actor.frames(1);
  button->press();
  kept();
  EXPECT_EQ(clicks, 1) << "a click after the level is gone must not reach its script";
  EXPECT_EQ(calls, 1);
}

TEST_F(LevelScriptTest, PointerFollowPutsTheNodeUnderTheFinger) {
  GK9901* script = make();
  actor.frames(1);
  vm::Node* piece = level_->find("Piece");
  // No press is made: moveDragYun works from the pointer's current position alone.
  actor.move({123, 456});
  script->moveDragYun(piece);
  EXPECT_NEAR(piece->worldPosition().x, 123, 0.01f);
  EXPECT_NEAR(piece->worldPosition().y, 456, 0.01f);
  EXPECT_EQ(LevelTool::childMark(level_, "Piece"), piece);
  EXPECT_EQ(LevelTool::childMark(level_, "Nothing"), nullptr);
}

}  // namespace
