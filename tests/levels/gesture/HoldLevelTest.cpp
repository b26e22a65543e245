// The hold and countdown levels at the edges of their timings, played with real presses and
// frames of exactly 1/60 s.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "levels/support/LevelFixture.h"
#include "velmora/Image.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

// Plays three levels frame by frame and checks them shortly before and after their deadlines. A
// test loads its level, presses, holds or taps through `actor`, lets a counted number of frames
// pass, then reads visibility, size, position and the success count. The tables for 1078 and 1079
// count frames from the load, which has already run one, so the frames a tap takes must come off
// the budget too.
constexpr int kFps = 60;

class HoldLevelTest : public LevelFixture {
 protected:
  bool shown(const std::string& target) { return node(target)->activeSelf(); }
  // Presses at the target and keeps the finger still for `frameCount` frames (the press frame
  // included), then lifts it.
  void holdFrames(const std::string& target, int frameCount) {
    actor.press(actor.point(target));
    // The press has already run one frame, so a count of 121 means the press plus 120 more;
    // `frameCount` must be at least 1.
    actor.frames(frameCount - 1);
    actor.release();
  }
};

// Frames held: the countdown of two seconds starts on the frame of the press.
struct Hold {
  int frames;
  bool launches;
};
std::ostream& operator<<(std::ostream& os, const Hold& h) { return os << h.frames << " frames"; }

class Level1059Hold : public HoldLevelTest, public testing::WithParamInterface<Hold> {};

TEST_P(Level1059Hold, TheFireworkGoesOffOnlyAfterTwoSecondsHeld) {
  load(1059);
  EXPECT_FALSE(shown("field:GK1059.w2"));
  EXPECT_FALSE(shown("field:GK1059.w3"));
  EXPECT_FALSE(shown("field:GK1059.img_cuo"));
  holdFrames("@img_xiang", GetParam().frames);
  EXPECT_EQ(!shown("field:GK1059.w1"), GetParam().launches);
  EXPECT_EQ(shown("field:GK1059.w2"), GetParam().launches);
  EXPECT_EQ(shown("field:GK1059.w3"), GetParam().launches);
  // Long enough for the rocket's flight when it launched; otherwise it shows that a hold cut short
  // does not go off later by itself.
  actor.wait(2.2f);
  EXPECT_EQ(successes(), GetParam().launches ? 1 : 0);
  EXPECT_EQ(shown("field:GK1059.img_cuo"), GetParam().launches);
}

// 60 * 19 / 10 is 114 frames; the multiplication must come first, since 19 / 10 alone is 1 in
// integers. At 118 frames nothing may launch and at 121 it must, which leaves a little room for
// rounding around the exact 120.
INSTANTIATE_TEST_SUITE_P(Boundaries, Level1059Hold,
                         testing::Values(Hold{kFps * 19 / 10, false}, Hold{2 * kFps - 2, false},
                                         Hold{2 * kFps + 1, true}, Hold{3 * kFps, true}));

// The two short holds add up to 228 frames, so a timer that kept its progress across a release
// would launch here. The last hold shows that earlier attempts do not block a full one.
TEST_F(HoldLevelTest, Level1059APressAfterAReleaseNeedsAFullTwoSeconds) {
  load(1059);
  holdFrames("@img_xiang", kFps * 19 / 10);
  actor.wait(1);
  holdFrames("@img_xiang", kFps * 19 / 10);
  EXPECT_TRUE(shown("field:GK1059.w1")) << "1.9 s and 1.9 s are not 2 s held";
  holdFrames("@img_xiang", 2 * kFps + 1);
  EXPECT_FALSE(shown("field:GK1059.w1"));
}

TEST_F(HoldLevelTest, Level1059TheRocketRisesIntoTheSkyBeforeItBursts) {
  load(1059);
  float startY = node("field:GK1059.w3")->anchoredPosition().y;
  holdFrames("@img_xiang", 2 * kFps + 1);
  actor.wait(1);
  float midY = node("field:GK1059.w3")->anchoredPosition().y;
  EXPECT_GT(midY, startY);
  EXPECT_LT(midY, 350);
  EXPECT_EQ(successes(), 0) << "the burst waits for the rocket";
  actor.wait(1.1f);
  EXPECT_FLOAT_EQ(node("field:GK1059.w3")->anchoredPosition().y, 350);
  EXPECT_EQ(successes(), 1);
}

// Its sky is the part of the picture under the question: the rocket flies to 350 in its own
// sky's units and bursts there, clear of the question panel.
TEST_F(HoldLevelTest, Level1059TheRocketAndItsBurstStayClearOfTheQuestion) {
  load(1059);
  holdFrames("@img_xiang", 2 * kFps + 1);
  actor.wait(2.1f);
  ASSERT_EQ(successes(), 1);
  vm::Rect question = node("@txt_question")->worldBounds();
  for (const char* part : {"field:GK1059.w3", "field:GK1059.img_cuo"}) {
    vm::Rect r = node(part)->worldBounds();
    // y grows upwards, so this compares the part's top edge with the panel's bottom edge.
    EXPECT_LT(r.y + r.h, question.y) << part << " reaches into the question panel";
  }
}

// Level 1078 counts two seconds from its first frame while nothing lets go.
struct Wait {
  const char* what;
  int releaseAtFrame;  // a tap (press and release) on the duckling on this frame; 0: none
  int framesAfterStart;
  bool green;
};
std::ostream& operator<<(std::ostream& os, const Wait& w) { return os << w.what; }

class Level1078Wait : public HoldLevelTest, public testing::WithParamInterface<Wait> {};

TEST_P(Level1078Wait, TheLightTurnsGreenAfterTwoSecondsWithoutLettingGo) {
  load(1078);  // the first frame has run
  const Wait& w = GetParam();
  int ran = 1;
  if (w.releaseAtFrame) {
    actor.frames(w.releaseAtFrame - ran);
    actor.tap(actor.point("@img_duck"));
    ran = w.releaseAtFrame + 1;
  }
  actor.frames(w.framesAfterStart - ran);
  EXPECT_EQ(successes(), w.green ? 1 : 0);
  EXPECT_EQ(shown("field:GK1078.img_cuo"), w.green);
  auto* light = node("field:GK1078.img_pic")->getComponent<vm::Image>();
  EXPECT_EQ(light->sprite.path(), w.green ? "img/res/gk/1078/deng" : "img/res/gk/1078/hong");
}

// Untouched, the light is still red at frame 114 and green at 121. The release cases look much
// later, around frame 360, because a release must stop the countdown and not merely delay it.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, Level1078Wait,
    testing::Values(Wait{"untouched for 1.9 s", 0, kFps * 19 / 10, false},
                    Wait{"untouched for 2 s and a frame", 0, 2 * kFps + 1, true},
                    Wait{"a release at 1 s", kFps, 6 * kFps, false},
                    Wait{"a release at 1.9 s", kFps * 19 / 10, 6 * kFps, false}));

// Six taps half a second apart span over three seconds, yet none is held long enough. The second's
// wait after the 114-frame hold shows that the count does not run on once the finger lifts.
TEST_F(HoldLevelTest, Level1078RepeatedTapsKeepTheLightRedAndAHeldPressTurnsIt) {
  load(1078);
  for (int i = 0; i < 6; ++i) {
    actor.tap(actor.point("@img_duck"));
    actor.wait(0.5f);
  }
  EXPECT_EQ(successes(), 0);
  holdFrames("@img_duck", kFps * 19 / 10);
  actor.wait(1);
  EXPECT_EQ(successes(), 0) << "released after 1.9 s";
  holdFrames("@img_duck", 2 * kFps + 1);
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(shown("field:GK1078.img_cuo"));
}

// Level 1079: the candle burns 15 s on its own, or ends 2 s after a touch; it blazes while
// touched.
struct Burn {
  const char* what;
  int touchAtFrame;  // a tap on the candle on this frame after the load; 0: none
  int framesAfterLoad;
  bool burntOut;
};
std::ostream& operator<<(std::ostream& os, const Burn& b) { return os << b.what; }

// Also serves the TEST_F cases below, which have no parameter and so must not call GetParam().
class Level1079Burn : public HoldLevelTest, public testing::WithParamInterface<Burn> {
 protected:
  vm::Node* body() { return node("field:GK1079.img_body"); }
  // The wax's bottom edge (its pivot is centred).
  float bottom() { return body()->anchoredPosition().y - body()->sizeDelta().y / 2; }
};

TEST_P(Level1079Burn, TheCandleBurnsOutAfterFifteenSecondsOrTwoAfterATouch) {
  load(1079);
  const Burn& b = GetParam();
  int ran = 1;
  if (b.touchAtFrame) {
    actor.frames(b.touchAtFrame - ran);
    actor.tap(actor.point("field:GK1079.img_body"));
    // The press and the release take a frame each: touched at 60, 62 frames have run, and a total
    // of 181 leaves 119 to play.
    ran = b.touchAtFrame + 2;
  }
  actor.frames(b.framesAfterLoad - ran);
  EXPECT_EQ(successes(), b.burntOut ? 1 : 0);
  EXPECT_EQ(shown("field:GK1079.img_cuo"), b.burntOut);
  EXPECT_EQ(shown("field:GK1079.img_huo"), !b.burntOut) << "the flame goes out at the end";
  // Centre and height must change together: a height of 164 needs the centre at -22.5, a height of
  // 82 needs it at -63.5.
  EXPECT_NEAR(bottom(), -104.5f, 0.01f) << "the bottom edge stays put";
  EXPECT_GE(body()->sizeDelta().y, 0);
  if (b.burntOut) {
    EXPECT_FLOAT_EQ(body()->sizeDelta().y, 0);
  }
}

// The 12 s case must be over by frame 841, before the 900 an untouched candle needs, so even a
// late touch has to shorten the burn.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, Level1079Burn,
    testing::Values(Burn{"untouched for 14.9 s", 0, kFps * 149 / 10, false},
                    Burn{"untouched for 15 s and a frame", 0, 15 * kFps + 1, true},
                    Burn{"touched at 1 s, 1.9 s later", kFps, kFps + kFps * 19 / 10, false},
                    Burn{"touched at 1 s, 2 s and a frame later", kFps, 3 * kFps + 1, true},
                    Burn{"touched at 12 s, 2 s and a frame later", 12 * kFps, 14 * kFps + 1,
                         true}));

TEST_F(Level1079Burn, TheTopRidesDownWithTheWaxAndATouchJumpsItToTwoSecondsLeft) {
  load(1079);
  actor.wait(7.5f);  // half burnt: 82 units left
  // The full 164 units burn in 15 s, about 0.18 a frame, so the tolerance of 0.2 absorbs the extra
  // frame run by the load.
  EXPECT_NEAR(body()->sizeDelta().y, 82, 0.2f);
  EXPECT_NEAR(node("field:GK1079.img_tou")->anchoredPosition().y, 99 - 82, 0.2f);
  EXPECT_NEAR(node("field:GK1079.img_huo")->anchoredPosition().y, 166 - 82, 0.2f);
  actor.press(actor.point("field:GK1079.img_body"));
  // The press frame already uses 1/60 s of the two seconds: 164 * 1.9833 / 15 is about 21.68
  // units.
  EXPECT_NEAR(body()->sizeDelta().y, 164.0f * (2 - 1.0f / kFps) / 15, 0.01f);
  actor.release();
  EXPECT_NEAR(bottom(), -104.5f, 0.01f);
}

TEST_F(Level1079Burn, TheFlameBlazesOnlyWhileTheFingerIsOnTheCandleAndTheWaxRunsDown) {
  load(1079);
  vm::Node* flame = node("field:GK1079.img_huo");
  vm::Node* blaze = flame->find("blaze");
  vm::Node* melt = flame->parent()->find("melt");
  ASSERT_TRUE(blaze && melt);
  actor.wait(1);
  EXPECT_FALSE(blaze->activeInHierarchy());
  EXPECT_FALSE(melt->activeSelf());
  actor.press(actor.point("field:GK1079.img_body"));
  actor.wait(0.5f);
  EXPECT_TRUE(blaze->activeInHierarchy());
  EXPECT_FLOAT_EQ(blaze->localScale().x, 1) << "flared up";
  EXPECT_TRUE(melt->activeSelf());
  actor.release();
  EXPECT_FALSE(blaze->activeSelf()) << "calm again without the finger";
  EXPECT_TRUE(melt->activeSelf()) << "the wax stays on the plate";
  EXPECT_EQ(successes(), 0);
  // By the end of this wait over two seconds have passed since the press but only 1.6 s since the
  // release, so the countdown must run from the press.
  actor.wait(1.6f);
  EXPECT_EQ(successes(), 1);
}

// At the first check about 3.4 s have passed since the first touch but only 1.9 s since the
// second, so the first deadline must have been dropped.
TEST_F(Level1079Burn, ASecondTouchWithinTheTwoSecondsStartsThemAgain) {
  load(1079);
  actor.tap(actor.point("field:GK1079.img_body"));
  actor.wait(1.5f);
  actor.tap(actor.point("field:GK1079.img_body"));
  actor.wait(1.9f);
  EXPECT_EQ(successes(), 0);
  actor.wait(0.2f);
  EXPECT_EQ(successes(), 1);
}

}  // namespace
}  // namespace leveltest
