// Level 1041 through the motion sensor: frames with the phone held upside down drain the sand,
// one fiftieth each, and the 51st such frame is the one that empties it. A frame counts when the
// frame before it read upside down too, so the one-frame jolt of a shake drains nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "levels/support/LevelFixture.h"
#include "velmora/Image.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

// Scripts the motion reading frame by frame and checks how far the sand has shrunk, whether the
// stream shows and whether the level has posted success. The fixture starts upright, and its
// helper plays one bout upside down, then puts the reading back. The tests first cover the idle
// and shaken phone and single steps. A table of bouts then pins the exact frame that solves, and
// the last test checks that drained sand stays drained.
const vm::Vec3 kUpright{0, -1, 0};
const vm::Vec3 kUpsideDown{0, 1, 0};

class Level1041 : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // Set before the load because loading already runs the level's first frame.
    actor.accel(kUpright);
    ASSERT_NE(load(1041), nullptr);
  }
  // Restores the upright reading without running a frame, so a caller needs at least one frame of
  // its own before the next bout, or that bout's first frame would count too.
  void tilted(int frames, vm::Vec3 g = kUpsideDown) {
    actor.accel(g);
    actor.frames(frames);
    actor.accel(kUpright);
  }
  vm::Node* sand() { return node("field:GK1041.tran_yan"); }
  bool streamShown() { return node("field:GK1041.img_cuo")->activeSelf(); }
  std::string rolePicture() {
    return node("field:GK1041.img_role")->getComponent<vm::Image>()->sprite.path();
  }
};

TEST_F(Level1041, UprightNothingRuns) {
  actor.frames(120);
  EXPECT_FALSE(streamShown());
  EXPECT_FLOAT_EQ(sand()->localScale().y, 1);
  EXPECT_EQ(successes(), 0);
}

TEST_F(Level1041, EveryHeldFrameDrainsAFiftiethAfterTheFirst) {
  tilted(1);
  actor.frames(1);
  EXPECT_FALSE(streamShown());
  EXPECT_FLOAT_EQ(sand()->localScale().y, 1);
  tilted(2);
  actor.frames(1);
  EXPECT_TRUE(streamShown());
  EXPECT_FLOAT_EQ(sand()->localScale().y, 0.98f);
  tilted(25);
  // The one held frame before plus 24 from this bout make 25: 1 - 25/50 = 0.5. The tolerance
  // absorbs rounding from the repeated steps.
  EXPECT_NEAR(sand()->localScale().y, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(sand()->localScale().x, 1);
}

TEST_F(Level1041, ShakingAnUprightPhoneDrainsNothing) {
  for (int i = 0; i < 60; ++i) {
    actor.shake();
    actor.frames(3);
  }
  EXPECT_FALSE(streamShown());
  EXPECT_FLOAT_EQ(sand()->localScale().y, 1);
  EXPECT_EQ(successes(), 0);
}

struct TiltCase {
  const char* what;
  float y;
  std::vector<int> bouts;  // tilted frames, with upright frames between the bouts
  bool solved;
};

void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.what; }

class Level1041Tilts : public Level1041, public testing::WithParamInterface<TiltCase> {};

TEST_P(Level1041Tilts, TheSandIsThroughOnThe51stHeldFrame) {
  for (int frames : GetParam().bouts) {
    tilted(frames, {0, GetParam().y, 0});
    actor.frames(20);
  }
  EXPECT_EQ(successes(), GetParam().solved ? 1 : 0);
  EXPECT_EQ(sand()->activeSelf(), !GetParam().solved);
  EXPECT_EQ(rolePicture(), GetParam().solved ? "img/res/gk/1041/kx" : "img/res/gk/1041/role");
}

// Each bout loses its first frame: {21, 21, 12} gives 20 + 20 + 11 = 51 and solves, {21, 21, 11}
// gives 50 and does not.
INSTANTIATE_TEST_SUITE_P(Boundaries, Level1041Tilts,
                         testing::Values(TiltCase{"FiftyHeldFramesLeaveATrace", 1, {51}, false},
                                         TiltCase{"FiftyOneHeldFramesEmptyIt", 1, {52}, true},
                                         TiltCase{"BoutsAddUp", 1, {21, 21, 12}, true},
                                         TiltCase{"BoutsOneShort", 1, {21, 21, 11}, false},
                                         TiltCase{"HalfAGIsNotUpsideDown", 0.5f, {120}, false},
                                         TiltCase{"JustAboveHalfAGIs", 0.51f, {52}, true},
                                         TiltCase{"ManyMoreFramesSolveOnce", 1, {200}, true}),
                         [](const testing::TestParamInfo<TiltCase>& info) {
                           // The text becomes part of the test's name, so it must be unique and
                           // hold only letters, digits or underscores.
                           return std::string(info.param.what);
                         });

TEST_F(Level1041, StandingItUpAgainRefillsNothing) {
  tilted(30);
  float left = sand()->localScale().y;
  actor.frames(120);
  EXPECT_FLOAT_EQ(sand()->localScale().y, left);
  EXPECT_TRUE(streamShown());
}

}  // namespace
}  // namespace leveltest
