// Level 1057: dragging the square up or down turns it one degree per pixel, and a release
// strictly within 5 degrees of a diagonal solves. Drags use whole pixels so the angles below
// are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "levels/gesture/GK1057.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

// Checks that the square's angle is the running sum of its vertical drags and that only a release
// near a diagonal solves level 1057. Each case plays its drags through turnBy() and then compares
// the success count and img_cuo with the expected result. The last test calls the angle functions
// directly, which reaches fractions that whole-pixel drags cannot.
struct Turn {
  const char* what;
  std::vector<int> drags;  // pixels up (negative: down), one drag each
  bool solves;
};
std::ostream& operator<<(std::ostream& os, const Turn& t) { return os << t.what; }

class Level1057Turn : public LevelFixture, public testing::WithParamInterface<Turn> {
 protected:
  // Presses the square, moves the finger `pixels` up in whole-pixel steps and lets go.
  void turnBy(int pixels) {
    vm::Vec2 c = actor.point("field:GK1057.tran_jia");
    // The square's centre may lie between pixels; rounding it keeps every finger position whole
    // and the drag distances exact.
    vm::Vec2 from{std::round(c.x), std::round(c.y)};
    actor.press(from);
    int steps = 10;
    // Integer division keeps each step on a whole pixel: 45 gives 4, 9, 13 and so on, and the
    // tenth step lands on 45 itself.
    for (int k = 1; k <= steps; ++k) actor.move(from + vm::Vec2{0, float(pixels * k / steps)});
    actor.move(from + vm::Vec2{0, float(pixels)});
    actor.release();
  }
};

TEST_P(Level1057Turn, TheSquareIsADiamondOnlyNearADiagonal) {
  load(1057);
  EXPECT_FALSE(node("field:GK1057.img_cuo")->activeSelf());
  for (int pixels : GetParam().drags) turnBy(pixels);
  // Passing a diagonal must not count: the drag of 90 stops at 45 on its fifth step, yet solves
  // nothing because the finger is still down.
  EXPECT_EQ(successes(), GetParam().solves ? 1 : 0);
  EXPECT_EQ(node("field:GK1057.img_cuo")->activeSelf(), GetParam().solves);
}

INSTANTIATE_TEST_SUITE_P(Drags, Level1057Turn,
                         testing::Values(Turn{"45 up", {45}, true}, Turn{"45 down", {-45}, true},
                                         Turn{"41 up", {41}, true}, Turn{"49 down", {-49}, true},
                                         Turn{"exactly 50 up", {50}, false},
                                         Turn{"exactly 40 down", {-40}, false},
                                         Turn{"35 up", {35}, false}, Turn{"not moved", {0}, false},
                                         Turn{"20 up, then 25 up", {20, 25}, true},
                                         Turn{"20 up, then 65 down", {20, -65}, true},
                                         Turn{"a turn and an eighth", {405}, true},
                                         Turn{"a quarter turn", {90}, false}));

// Neither drag alone reaches a diagonal, 30 and 15 being both too small; only their sum of 45
// does.
TEST_F(Level1057Turn, TheAngleCarriesOverAndOnlyTheLastReleaseIsJudged) {
  load(1057);
  turnBy(30);
  EXPECT_EQ(successes(), 0);
  EXPECT_FLOAT_EQ(node("field:GK1057.tran_jia")->localRotation(), 30);
  turnBy(15);
  EXPECT_EQ(successes(), 1);
  EXPECT_FLOAT_EQ(node("field:GK1057.tran_jia")->localRotation(), 45);
}

// Angles outside one turn are judged by their equivalent within it: -45 is 315 and solves, while
// -140 is 220, exactly 5 from 225, and does not. A full turn back normalises to 0, not 360.
TEST(Level1057Diagonal, StrictlyWithinFiveDegreesOfEachDiagonal) {
  struct Case {
    float z;
    bool diagonal;
  };
  for (Case c :
       {Case{40, false}, Case{40.5f, true}, Case{45, true}, Case{49.5f, true}, Case{50, false},
        Case{135, true}, Case{130, false}, Case{225, true}, Case{229.9f, true}, Case{315, true},
        Case{310, false}, Case{320, false}, Case{0, false}, Case{90, false}, Case{180, false},
        Case{-45, true}, Case{-140, false}, Case{-315, true}})
    EXPECT_EQ(GK1057::isDiagonal(c.z), c.diagonal) << c.z;
  EXPECT_FLOAT_EQ(GK1057::normalised(-45), 315);
  EXPECT_FLOAT_EQ(GK1057::normalised(405), 45);
  EXPECT_FLOAT_EQ(GK1057::normalised(-360), 0);
}

}  // namespace
}  // namespace leveltest
