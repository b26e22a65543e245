// Level 1022 through real taps and holds on its direction pad: the step of each button, the
// strict 25-unit cover test, the held button and the one-time success.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "levels/LevelTool.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

const char* const kPiece = "field:GK1022.img_shu";
const char* const kTarget = "field:GK1022.img_nai";

std::string pad(int j) { return "field:GK1022.btnAry[" + std::to_string(j) + "]"; }

class Level1022 : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_NE(load(1022), nullptr);
  }
  vm::Vec2 piece() { return node(kPiece)->anchoredPosition(); }
  vm::Vec2 target() { return node(kTarget)->anchoredPosition(); }
  /// Lays the piece out `offset` units from the target (the template's start, moved).
  void placeAt(vm::Vec2 offset) {
    vm::Vec2 t = target();
    node(kPiece)->setAnchoredPosition({t.x + offset.x, t.y + offset.y});
  }
  bool heartShown() { return LevelTool::childMark(node(kPiece))->activeSelf(); }
};

TEST_F(Level1022, StartsApartWithTheHeartHidden) {
  vm::Vec2 d = piece() - target();
  EXPECT_TRUE(std::fabs(d.x) >= 25 || std::fabs(d.y) >= 25);
  EXPECT_FALSE(heartShown());
}

TEST_F(Level1022, EachButtonTapMovesOneStepItsWay) {
  const vm::Vec2 steps[] = {{0, -10}, {-10, 0}, {10, 0}, {0, 10}};
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    vm::Vec2 before = piece();
    actor.tap(pad(j));
    EXPECT_FLOAT_EQ(piece().x - before.x, steps[j].x);
    EXPECT_FLOAT_EQ(piece().y - before.y, steps[j].y);
  }
  EXPECT_EQ(successes(), 0);
}

struct CoverCase {
  vm::Vec2 offset;  // from the target after the step
  bool covers;
};

void PrintTo(const CoverCase& c, std::ostream* os) {
  *os << "(" << c.offset.x << ", " << c.offset.y << ")";
}

class Level1022Cover : public Level1022, public testing::WithParamInterface<CoverCase> {};

TEST_P(Level1022Cover, AStepEndingLessThan25OffInBothAxesSolves) {
  vm::Vec2 end = GetParam().offset;
  placeAt({end.x + 10, end.y});
  actor.tap(pad(1));  // one step left
  EXPECT_FLOAT_EQ(piece().x - target().x, end.x);
  EXPECT_EQ(successes(), GetParam().covers ? 1 : 0);
  EXPECT_EQ(heartShown(), GetParam().covers);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, Level1022Cover,
                         testing::Values(CoverCase{{0, 0}, true}, CoverCase{{24, 0}, true},
                                         CoverCase{{25, 0}, false}, CoverCase{{-25, 0}, false},
                                         CoverCase{{0, 25}, false}, CoverCase{{0, -25}, false},
                                         CoverCase{{-24, 24}, true},
                                         CoverCase{{24.9f, -24.9f}, true},
                                         CoverCase{{24, 25}, false}));

TEST_F(Level1022, AHeldButtonKeepsStepping) {
  placeAt({-300, 0});
  vm::Vec2 start = piece();
  actor.hold(actor.point(pad(2)), 1.5f);
  float moved = piece().x - start.x;
  // Half a second to become a long tap, then a step every 0.05 s (the pad repeats twice as
  // fast as a long-press button does by default); no tap on release.
  EXPECT_GE(moved, 190);
  EXPECT_LE(moved, 220);
  EXPECT_FLOAT_EQ(std::fmod(moved, 10.0f), 0);
  EXPECT_FLOAT_EQ(piece().y, start.y);
}

TEST_F(Level1022, WalkingAwayAndBackAfterTheSolutionPostsNothingMore) {
  placeAt({10, 0});
  actor.tap(pad(1));
  ASSERT_EQ(successes(), 1);
  for (int j = 0; j < 5; ++j) actor.tap(pad(2));
  for (int j = 0; j < 5; ++j) actor.tap(pad(1));
  EXPECT_FLOAT_EQ(piece().x, target().x);
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(heartShown());
}

}  // namespace
}  // namespace leveltest
