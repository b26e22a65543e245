// Values at known times: completion, delays, loops, rotation and time scale.
#include <gtest/gtest.h>

#include "unit/tween/TweenFixture.h"
#include "velmora/Time.h"

using namespace vm;

namespace vmtest {
namespace {

using TweenTiming = TweenFixture;

// OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75 of the distance, so x is 10 + 0.75 * 100 = 85
// and y, which moves down, is 20 - 0.75 * 100 = -55.
TEST_F(TweenTiming, ReachesTheEndValueAndCompletesOnce) {
  node->setAnchoredPosition({10, 20});
  int completed = 0;
  Tween t = Tweens::moveAnchored(node, {110, -80}, 0.5f).onComplete([&] { ++completed; });
  seconds(0.25f);
  // Default ease is OutQuad: three quarters of the way at half time.
  EXPECT_NEAR(node->anchoredPosition().x, 85, 0.01f);
  EXPECT_NEAR(node->anchoredPosition().y, -55, 0.01f);
  EXPECT_TRUE(t.active());
  EXPECT_EQ(completed, 0);
  seconds(0.25f);
  // Compared exactly, not with a tolerance: the last step must land on the target itself, without
  // leftover interpolation error.
  EXPECT_EQ(node->anchoredPosition(), (Vec2{110, -80}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.active());
  // Another second of frames shows that an ended tween does not raise its callback again.
  seconds(1);
  EXPECT_EQ(completed, 1);
}

// The callback takes the frame number itself, so the test sees the exact frame of completion even
// though it runs well past the end. One frame of drift in the summed time would give 17 or 19.
TEST_F(TweenTiming, CompletesOnTheFrameItsDurationIsReached) {
  int frameOfCompletion = -1;
  int start = Time::frameCount();
  Tweens::scale(node, 2.0f, 0.3f).onComplete([&] {
    frameOfCompletion = Time::frameCount() - start;
  });
  seconds(1);
  EXPECT_EQ(frameOfCompletion, 18);  // 0.3 s at 60 frames per second
  EXPECT_EQ(node->localScale(), (Vec2{2, 2}));
}

// The call itself changes nothing; the value and the callback both arrive with the next advance,
// so code can still chain settings onto a tween of zero length.
TEST_F(TweenTiming, ZeroDurationJumpsOnTheNextFrame) {
  int completed = 0;
  Tweens::rotate(node, 45, 0).onComplete([&] { ++completed; });
  EXPECT_EQ(node->localRotation(), 0);
  frames(1);
  EXPECT_EQ(node->localRotation(), 45);
  EXPECT_EQ(completed, 1);
}

// At 0.75 s the tween is 0.25 s into its 0.5 s run, so x is 60 + 0.5 * (100 - 60) = 80. Had the
// start value 0 been taken at creation, x would be 50 here.
TEST_F(TweenTiming, DelayWaitsAndReadsTheStartValueWhenItEnds) {
  Tweens::moveAnchoredX(node, 100, 0.5f).ease(Ease::Linear).delay(0.5f);
  seconds(0.25f);
  EXPECT_EQ(node->anchoredPosition().x, 0);
  node->setAnchoredPosition({60, 0});  // moved by someone else during the delay
  seconds(0.5f);
  EXPECT_NEAR(node->anchoredPosition().x, 80, 0.01f);
  seconds(0.25f);
  EXPECT_NEAR(node->anchoredPosition().x, 100, 0.001f);
}

// The node already has the target scale 1, so without from() the scale would stay at 1 and the
// halfway value 0.5 could not appear.
TEST_F(TweenTiming, FromOverridesTheCurrentValue) {
  node->setLocalScale({1, 1});
  Tweens::scale(node, 1.0f, 0.4f).from(0.0f).ease(Ease::Linear);
  seconds(0.2f);
  EXPECT_NEAR(node->localScale().x, 0.5f, 1e-4f);
  EXPECT_NEAR(node->localScale().y, 0.5f, 1e-4f);
}

struct LoopCase {
  // Becomes the test name's suffix, so it has to be unique and made of characters that a test name
  // allows.
  const char* name;
  LoopType type;
  int loops;
  // (seconds since start, expected x) for a linear tween 0 -> 100 of 0.5 s per cycle
  std::vector<std::pair<float, float>> samples;
  float completesAt;  // < 0: never
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoopCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, LandOnTheRightValues) {
  const LoopCase& c = GetParam();
  int completed = 0;
  float completedAt = -1;
  float t0 = Time::time();
  Tween t = Tweens::moveAnchoredX(node, 100, 0.5f)
                .ease(Ease::Linear)
                .loops(c.loops, c.type)
                .onComplete([&] {
                  ++completed;
                  completedAt = Time::time() - t0;
                });
  float now = 0;
  // Sample times count from the start of the tween and must ascend, because each step advances
  // only by the difference from the previous one.
  for (auto [at, x] : c.samples) {
    seconds(at - now);
    now = at;
    EXPECT_NEAR(node->anchoredPosition().x, x, 0.05f) << "at " << at << " s";
  }
  if (c.completesAt < 0) {
    EXPECT_TRUE(t.active());
    EXPECT_EQ(completed, 0);
  } else {
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(completedAt, c.completesAt, 1e-3f);
  }
}

// On a cycle boundary a Restart loop already shows the next cycle's start, hence 0 at 0.5 s, while
// the last cycle rests on 100. An even number of Yoyo cycles ends at the start value. The late
// samples check that endless loops do not drift: 10.1 s is 20 whole cycles plus 0.1 s, which is
// 20.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    ::testing::Values(
        LoopCase{"YoyoThree",
                 LoopType::Yoyo,
                 3,
                 {{0.25f, 50}, {0.5f, 100}, {0.75f, 50}, {1.0f, 0}, {1.25f, 50}, {2.0f, 100}},
                 1.5f},
        LoopCase{
            "YoyoTwoEndsAtStart", LoopType::Yoyo, 2, {{0.4f, 80}, {0.6f, 80}, {1.5f, 0}}, 1.0f},
        LoopCase{"RestartTwo",
                 LoopType::Restart,
                 2,
                 {{0.25f, 50}, {0.5f, 0}, {0.75f, 50}, {1.5f, 100}},
                 1.0f},
        LoopCase{
            "RestartEndless", LoopType::Restart, -1, {{0.25f, 50}, {10.1f, 20}, {10.35f, 70}}, -1},
        LoopCase{"YoyoEndless",
                 LoopType::Yoyo,
                 -1,
                 {{10.25f, 50}, {10.5f, 100}, {10.75f, 50}, {11.0f, 0}},
                 -1}),
    [](const auto& info) { return std::string(info.param.name); });

// At 0.75 s the second cycle is halfway back and reads the ease at 0.5 again, giving 75. Easing
// afresh from 100 to 0 would give 25.
TEST_F(TweenTiming, YoyoPlaysTheEaseBackwards) {
  // OutQuad forwards is fast at the start; played back it is fast near the end value.
  Tweens::moveAnchoredX(node, 100, 0.5f).loops(2, LoopType::Yoyo);
  seconds(0.25f);
  EXPECT_NEAR(node->anchoredPosition().x, 75, 0.05f);
  seconds(0.5f);
  EXPECT_NEAR(node->anchoredPosition().x, 75, 0.05f);
}

// The speed is 360 degrees per second, so 1.25 s gives 450; the angle is kept as it is and not
// wrapped to 90.
TEST_F(TweenTiming, RotationTurnsPast360) {
  Tweens::rotate(node, 720, 2).ease(Ease::Linear);
  seconds(0.5f);
  EXPECT_NEAR(node->localRotation(), 180, 0.01f);
  seconds(0.75f);
  EXPECT_NEAR(node->localRotation(), 450, 0.01f);
  seconds(0.75f);
  EXPECT_FLOAT_EQ(node->localRotation(), 720);
}

TEST_F(TweenTiming, RotationIsLiteralNotTheShortestWay) {
  node->setLocalRotation(350);
  Tweens::rotate(node, 10, 1).ease(Ease::Linear);
  seconds(0.5f);
  EXPECT_NEAR(node->localRotation(), 180, 0.01f);  // back through 180, not over 360
}

// Halfway is 30 - 45 = -15 and the end is 30 - 90 = -60; negative angles are not turned into 330
// or 300.
TEST_F(TweenTiming, RotateByTurnsFromWhereTheNodeIs) {
  node->setLocalRotation(30);
  Tweens::rotateBy(node, -90, 1).ease(Ease::Linear);
  seconds(0.5f);
  EXPECT_NEAR(node->localRotation(), -15, 0.01f);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(node->localRotation(), -60);
}

// 6.25 s is one full 5 s turn plus 1.25 s, a quarter of the next, so the angle starts over and
// reads 90 and not 450.
TEST_F(TweenTiming, EndlessSpinRestartsEachTurn) {
  Tweens::rotate(node, 360, 5).ease(Ease::Linear).loops(-1);
  seconds(6.25f);
  EXPECT_NEAR(node->localRotation(), 90, 0.05f);
}

TEST_F(TweenTiming, RelativeMoveAddsToTheStart) {
  node->setAnchoredPosition({5, 5});
  Tweens::moveAnchored(node, {100, -50}, 0.2f).relative();
  seconds(0.2f);
  EXPECT_EQ(node->anchoredPosition(), (Vec2{105, -45}));
}

TEST_F(TweenTiming, ScaledTweensFollowTimeScaleUnscaledOnesDoNot) {
  Node* other = addRect("Other");
  Tweens::moveAnchoredX(node, 100, 1).ease(Ease::Linear);
  Tweens::moveAnchoredX(other, 100, 1).ease(Ease::Linear).unscaled();
  // With the scale at 0 frames still pass, and only the unscaled tween moves. One more second at
  // scale 0.5 then adds half a second of scaled time, which brings the other tween to 50.
  Time::setTimeScale(0);
  seconds(0.5f);
  EXPECT_EQ(node->anchoredPosition().x, 0);
  EXPECT_NEAR(other->anchoredPosition().x, 50, 0.01f);
  Time::setTimeScale(0.5f);
  seconds(1);
  EXPECT_NEAR(node->anchoredPosition().x, 50, 0.01f);
  // The time scale is static state and not part of the tween, so it is put back to 1.
  Time::setTimeScale(1);
}

}  // namespace
}  // namespace vmtest
