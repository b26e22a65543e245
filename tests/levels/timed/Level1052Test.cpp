// Level 1052 through real presses: the chick's run (always in sight), the net that follows one
// finger and catches within 140 units, a finger waiting on the track, and two fingers that never
// catch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "levels/support/LevelFixture.h"
#include "velmora/Image.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

const char* const kChick = "field:GK1052.tran_role";
const char* const kCaught = "field:GK1052.tran_role2";
const char* const kNet = "field:GK1052.pos";
const char* const kMark = "field:GK1052.img_cuo";

class Level1052 : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_NE(load(1052), nullptr);
    start_ = node(kChick)->anchoredPosition();
  }
  vm::Vec2 chick() { return node(kChick)->anchoredPosition(); }
  /// Screen pixels per anchored unit of the yard the chick runs in (it may be drawn scaled).
  float pixelsPerUnit() { return actor.rect(kChick).w / node(kChick)->size().x; }
  /// The screen point `offset` anchored units of the yard from the chick's centre.
  vm::Vec2 nearChick(vm::Vec2 offset) {
    vm::Vec2 c = actor.rect(kChick).center();
    float scale = pixelsPerUnit();
    return {c.x + offset.x * scale, c.y + offset.y * scale};
  }
  /// Waits until the chick is in the middle of the yard.
  void waitForTheChick() {
    ASSERT_TRUE(actor.waitUntil([&] { return std::fabs(chick().x) < 100; }, 7));
  }
  bool caught() { return node(kCaught)->activeSelf(); }
  vm::Vec2 start_;
};

TEST_F(Level1052, TheChickRunsOverAndBackEveryThreeSeconds) {
  EXPECT_FALSE(caught());
  EXPECT_FALSE(node(kMark)->activeSelf());
  const struct {
    float at, dx, scaleX;
  } steps[] = {{1.5f, 450, 1}, {3.0f, 900, -1}, {4.5f, 450, -1}, {6.0f, 0, 1}, {7.5f, 450, 1}};
  float now = 0;
  for (const auto& step : steps) {
    actor.wait(step.at - now);
    now = step.at;
    SCOPED_TRACE(step.at);
    EXPECT_NEAR(chick().x - start_.x, step.dx, 12);
    EXPECT_FLOAT_EQ(node(kChick)->localScale().x, step.scaleX);
  }
}

TEST_F(Level1052, TheChickStaysWhollyInSightAllAlongItsRun) {
  vm::Rect area = actor.rect("@GK1052");
  float leftmost = area.x + area.w, rightmost = area.x;
  for (int step = 0; step < 70; ++step) {  // a little over one run there and back
    vm::Rect r = actor.rect(kChick);
    SCOPED_TRACE(step);
    ASSERT_GE(r.x, area.x);
    ASSERT_LE(r.x + r.w, area.x + area.w);
    leftmost = std::min(leftmost, r.x);
    rightmost = std::max(rightmost, r.x + r.w);
    actor.wait(0.1f);
  }
  // It still crosses the yard from one side to the other.
  EXPECT_LT(leftmost - area.x, area.w * 0.15f);
  EXPECT_GT(rightmost - area.x, area.w * 0.85f);
}

struct AheadCase {
  float waitFirst;  // seconds before the finger goes down: 0 runs right, 3.5 runs back left
  float ahead;      // anchored units in front of the chick
};

void PrintTo(const AheadCase& c, std::ostream* os) {
  *os << c.ahead << " units ahead after " << c.waitFirst << " s";
}

class Level1052Ahead : public Level1052, public testing::WithParamInterface<AheadCase> {};

TEST_P(Level1052Ahead, AFingerWaitingOnTheTrackCatchesTheChickAsItArrives) {
  actor.wait(GetParam().waitFirst);
  float heading = node(kChick)->localScale().x;  // 1 runs right, -1 left
  vm::Vec2 at = nearChick({heading * GetParam().ahead, 0});
  actor.press(at);
  ASSERT_FALSE(caught());
  EXPECT_TRUE(actor.waitUntil([&] { return caught(); }, 2));
  EXPECT_EQ(successes(), 1);
  actor.release();
}

INSTANTIATE_TEST_SUITE_P(BothWays, Level1052Ahead,
                         testing::Values(AheadCase{0, 400}, AheadCase{0.5f, 250},
                                         AheadCase{3.5f, 400}));

struct ReachCase {
  vm::Vec2 offset;  // of the finger from the chick, layout units
  bool catches;
};

void PrintTo(const ReachCase& c, std::ostream* os) {
  *os << "(" << c.offset.x << ", " << c.offset.y << ")";
}

class Level1052Reach : public Level1052, public testing::WithParamInterface<ReachCase> {};

TEST_P(Level1052Reach, OneFingerCatchesWithinReach) {
  waitForTheChick();
  actor.press(nearChick(GetParam().offset));
  EXPECT_EQ(caught(), GetParam().catches);
  EXPECT_EQ(successes(), GetParam().catches ? 1 : 0);
  actor.release();
}

// The chick moves 5 units a frame, so the cases keep clear of the exact 140 (the frame reads
// its position before the move).
INSTANTIATE_TEST_SUITE_P(Boundaries, Level1052Reach,
                         testing::Values(ReachCase{{0, 0}, true}, ReachCase{{0, 135}, true},
                                         ReachCase{{0, -135}, true}, ReachCase{{0, 145}, false},
                                         ReachCase{{0, -145}, false}, ReachCase{{120, 120}, true},
                                         ReachCase{{300, 0}, false}));

TEST_F(Level1052, TheNetFollowsOneFinger) {
  vm::Vec2 at = nearChick({0, 300});
  actor.press(at);
  vm::Vec2 net = actor.rect(kNet).center();
  EXPECT_NEAR(net.x, at.x, 0.5f);
  EXPECT_NEAR(net.y, at.y, 0.5f);
  actor.release();
}

TEST_F(Level1052, TwoFingersNeverCatch) {
  vm::Vec2 netAt = actor.rect(kNet).center();
  actor.touches(2);
  waitForTheChick();
  actor.press(nearChick({0, 0}));
  for (int i = 0; i < 120; ++i) {
    actor.move(nearChick({0, 0}));
  }
  actor.release();
  EXPECT_FALSE(caught());
  EXPECT_EQ(successes(), 0);
  EXPECT_NEAR(actor.rect(kNet).center().x, netAt.x, 0.5f);
  // Back to one finger, the chick is caught.
  actor.touches(-1);
  waitForTheChick();
  actor.press(nearChick({0, 0}));
  EXPECT_TRUE(caught());
}

TEST_F(Level1052, ACaughtChickStaysCaught) {
  waitForTheChick();
  actor.press(nearChick({0, 0}));
  actor.release();
  ASSERT_EQ(successes(), 1);
  float x = chick().x;
  actor.wait(2);
  EXPECT_FLOAT_EQ(chick().x, x);
  EXPECT_FALSE(node(kChick)->getComponent<vm::Image>()->enabled());
  EXPECT_TRUE(node(kMark)->activeSelf());
  actor.press(nearChick({0, 0}));
  actor.release();
  EXPECT_EQ(successes(), 1);
}

}  // namespace
}  // namespace leveltest
