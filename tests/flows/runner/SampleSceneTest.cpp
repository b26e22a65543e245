/*
 * Plays the engine's built-in sample scene frame by frame and checks its references, timed text,
 * animations and button. SetUp builds a fresh scene for each test and stops the test if the
 * controller is missing, so the bodies use both pointers unchecked. Time advances only through the
 * frames a test asks for, at sixty to the second, which makes the timing checks repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/src/script/SampleController.h"
#include "support/EngineFixture.h"
#include "velmora/App.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/ScriptRunner.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

namespace vmtest {
namespace {

class SampleSceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    startEngine(375, 667);  // half size: drawing is most of a frame's cost, and layout scales
    ASSERT_TRUE(vm::App::buildSampleScene());
    sample = vm::Engine::instance().canvas()->find("Sample");
    ASSERT_TRUE(sample);
    controller = sample->getComponent<vm::SampleController>();
    ASSERT_TRUE(controller);
  }
  std::string text(const char* path) const {
    vm::Node* n = sample->find(path);
    auto* t = n ? n->getComponent<vm::Text>() : nullptr;
    // The placeholder makes a comparison fail with the missing path in its message instead of
    // crashing on a null pointer.
    return t ? t->text : "<no text at " + std::string(path) + ">";
  }
  vm::Node* sample = nullptr;
  vm::SampleController* controller = nullptr;
};

TEST_F(SampleSceneTest, TheTemplateIsCompleteAndItsReferencesResolve) {
  EXPECT_EQ(vm::Templates::check("prefab/sample/Sample"), std::vector<std::string>{});
  EXPECT_EQ(controller->message.get(), sample->find("Message")->getComponent<vm::Text>());
  EXPECT_EQ(controller->strip.get(), sample->find("Mask/Strip"));
  EXPECT_EQ(text("Title"), "Velmora 引擎示例");
  EXPECT_TRUE(sample->find("Mask")->getComponentByType("RectMask"));
}

TEST_F(SampleSceneTest, TheDelayedCallChangesItsTextAfterOneSecond) {
  // 54 / 60 = 0.9 s and 66 / 60 = 1.1 s, so the change may come up to six frames either side of
  // one second.
  frames(54);  // 0.9 s
  EXPECT_EQ(text("Delayed"), "一秒后这里会变");
  frames(12);  // 1.1 s
  EXPECT_EQ(text("Delayed"), "一秒过去了");
}

TEST_F(SampleSceneTest, PulseFadeAndSlideMoveWithinTheirRanges) {
  // The minimums start above and the maximums below any expected value, so the first sample
  // replaces them all.
  float minScale = 10, maxScale = 0, minAlpha = 10, maxAlpha = 0, minX = 1e9f, maxX = -1e9f;
  for (int i = 0; i < 180; ++i) {  // three seconds: a full period of each motion
    frames(1);
    float s = controller->pulse->localScale().x;
    float a = controller->fadeGroup->alpha;
    float x = controller->strip->anchoredPosition().x;
    minScale = std::min(minScale, s), maxScale = std::max(maxScale, s);
    minAlpha = std::min(minAlpha, a), maxAlpha = std::max(maxAlpha, a);
    minX = std::min(minX, x), maxX = std::max(maxX, x);
  }
  // Sampling once per frame can miss the exact turning point, hence the tolerances. Checking both
  // ends shows that each motion covers its range and does not overshoot it.
  EXPECT_NEAR(minScale, 0.92f, 0.01f);
  EXPECT_NEAR(maxScale, 1.08f, 0.01f);
  EXPECT_NEAR(minAlpha, 0.3f, 0.01f);
  EXPECT_NEAR(maxAlpha, 1.0f, 0.01f);
  EXPECT_NEAR(minX, -260, 1);
  EXPECT_NEAR(maxX, 260, 1);
}

TEST_F(SampleSceneTest, TheBoundMethodCountsClicksIntoTheMessage) {
  // Looking the method up by name tests the registered binding without the button or input. No
  // frame runs before the check, so the handler must update the text at once.
  const vm::MethodInfo* m = controller->typeInfo()->method("onButtonClick");
  ASSERT_TRUE(m);
  m->call(controller, {});
  m->call(controller, {});
  EXPECT_EQ(text("Message"), "点击了 2 次");
}

// Needs the event system to turn the tap into the button's click.
TEST_F(SampleSceneTest, TappingTheButtonChangesTheMessage) {
  vm::ScriptRunner runner;
  // This goes through real input, and one tap must count exactly once.
  auto r = runner.run("frames 1\ntap @SampleButton\nexpect text @Message \"点击了 1 次\"\n", ".",
                      "sample");
  EXPECT_TRUE(r.ok) << r.message;
}

}  // namespace
}  // namespace vmtest
