// The four ordered multi-tap levels, played through real taps: the required count and order at
// their boundaries, the markers the player sees, the failed check and its fade, 1015's text.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/src/Backend.h"
#include "levels/LevelTool.h"
#include "levels/ordered/OrderedTable.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Text.h"

namespace leveltest {
namespace {

struct OrderedCase {
  int id;
  int required;
  int buttons;
};

void PrintTo(const OrderedCase& c, std::ostream* os) { *os << "GK" << c.id; }

const std::vector<OrderedCase> kLevels = {{1015, 7, 7}, {1062, 5, 5}, {1063, 3, 5}, {1080, 4, 6}};

const char* const kQuestion1015 = "2,33,5,843,4,98,23";

class OrderedFixture : public LevelFixture {
 protected:
  void start(int id) {
    id_ = id;
    ASSERT_NE(load(id), nullptr);
  }
  std::string button(int j) const {
    return "field:GK" + std::to_string(id_) + ".btnAry[" + std::to_string(j) + "]";
  }
  void tap(int j) { actor.tap(button(j)); }
  void tapAll(const std::vector<int>& order) {
    for (int j : order) tap(j);
  }
  void ok() { actor.tap("field:GK" + std::to_string(id_) + ".btn_ok"); }
  vm::Node* marker(int j) { return LevelTool::childMark(node(button(j))); }
  /// The marker sprite button j shows, or "" when its marker is hidden.
  std::string shownMarker(int j) {
    vm::Node* mark = marker(j);
    if (!mark || !mark->activeInHierarchy()) return "";
    return mark->getComponent<vm::Image>()->sprite.path();
  }
  std::string cuoSprite() {
    return node("field:GK" + std::to_string(id_) + ".img_cuo")
        ->getComponent<vm::Image>()
        ->sprite.path();
  }
  float cuoAlpha() { return groupAlpha("field:GK" + std::to_string(id_) + ".img_cuo"); }
  std::string question() { return node("field:GK1015.txt_da")->getComponent<vm::Text>()->text; }

  int id_ = 0;
};

class OrderedLevelTest : public OrderedFixture, public testing::WithParamInterface<OrderedCase> {};

TEST_P(OrderedLevelTest, StartsUnmarkedAndSolvesWithTheRequiredButtonsInOrder) {
  start(GetParam().id);
  EXPECT_FLOAT_EQ(cuoAlpha(), 0);
  for (int j = 0; j < GetParam().buttons; ++j) EXPECT_EQ(shownMarker(j), "") << j;
  for (int j = 0; j < GetParam().required; ++j) tap(j);
  ok();
  EXPECT_EQ(successes(), 1);
  EXPECT_EQ(cuoSprite(), LevelTool::kTick);
  EXPECT_FLOAT_EQ(cuoAlpha(), 1);
}

TEST_P(OrderedLevelTest, OneButtonShortOrOneTooManyFails) {
  const OrderedCase& level = GetParam();
  start(level.id);
  for (int j = 0; j < level.required - 1; ++j) tap(j);
  ok();
  EXPECT_EQ(successes(), 0);
  EXPECT_EQ(cuoSprite(), LevelTool::kCross);
  if (level.buttons == level.required) return;
  actor.wait(1.1f);
  for (int j = 0; j <= level.required; ++j) tap(j);
  ok();
  EXPECT_EQ(successes(), 0);
}

TEST(OrderedTableTest, EveryRowIsPlayedHere) {
  ASSERT_EQ(OrderedTable::rows().size(), kLevels.size());
  for (const OrderedCase& level : kLevels) {
    const OrderedRow* row = OrderedTable::find(level.id);
    ASSERT_NE(row, nullptr) << level.id;
    EXPECT_EQ(row->required, level.required) << level.id;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, OrderedLevelTest, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<OrderedCase>& info) {
                           return "GK" + std::to_string(info.param.id);
                         });

// Level 1063 at its boundaries: exactly three, in order, counted from element 0 without a gap;
// a tap out of that run neither counts nor spoils it, but element 3 right after the run does.
struct TapCase {
  const char* what;
  std::vector<int> taps;
  bool solves;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what; }

class Level1063Taps : public OrderedFixture, public testing::WithParamInterface<TapCase> {};

TEST_P(Level1063Taps, OkJudgesTheCount) {
  start(1063);
  tapAll(GetParam().taps);
  ok();
  EXPECT_EQ(successes(), GetParam().solves ? 1 : 0);
  EXPECT_EQ(cuoSprite(), GetParam().solves ? LevelTool::kTick : LevelTool::kCross);
  // The tap's release frame has run once more: a cross has begun to fade, a tick stays.
  if (GetParam().solves)
    EXPECT_FLOAT_EQ(cuoAlpha(), 1);
  else
    EXPECT_NEAR(cuoAlpha(), 1 - 1 / 60.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, Level1063Taps,
    testing::Values(TapCase{"ZeroOneTwo", {0, 1, 2}, true},
                    TapCase{"ZeroOneTwoThree", {0, 1, 2, 3}, false},
                    TapCase{"ZeroOneTwoThenFour", {0, 1, 2, 4}, true}, TapCase{"NoTap", {}, false},
                    TapCase{"ZeroOne", {0, 1}, false}, TapCase{"OneBeforeZero", {1, 0, 2}, false},
                    TapCase{"ZeroTwoOne", {0, 2, 1}, false},
                    TapCase{"MarkedButtonsTappedAgain", {0, 0, 1, 1, 2, 2}, true},
                    TapCase{"ThreeFirstNeverCounts", {3, 0, 1, 2}, true},
                    TapCase{"ZeroOneTwoThenThreeAfterFour", {0, 1, 2, 4, 3}, false}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.what); });

using OrderedMarkers = OrderedFixture;

TEST_F(OrderedMarkers, ShowThePlayersOwnOrder) {
  start(1063);
  tapAll({2, 4, 0});
  EXPECT_EQ(shownMarker(2), "img/res/gk/1015/x1");
  EXPECT_EQ(shownMarker(4), "img/res/gk/1015/x2");
  EXPECT_EQ(shownMarker(0), "img/res/gk/1015/x3");
  EXPECT_EQ(shownMarker(1), "");
}

TEST_F(OrderedMarkers, AMarkedButtonTappedAgainChangesNothing) {
  start(1080);
  tapAll({0, 0, 0});
  EXPECT_EQ(shownMarker(0), "img/res/gk/1015/x1");
  tap(1);
  EXPECT_EQ(shownMarker(1), "img/res/gk/1015/x2");
}

TEST_F(OrderedMarkers, EveryMarkerOfTheLongestLevelExists) {
  start(1015);
  for (int j = 6; j >= 0; --j) tap(j);
  for (int j = 0; j < 7; ++j) {
    EXPECT_EQ(shownMarker(j), "img/res/gk/1015/x" + std::to_string(7 - j));
    EXPECT_TRUE(marker(j)->getComponent<vm::Image>()->sprite.valid()) << j;
  }
}

TEST_F(OrderedMarkers, AfterOneBeforeZeroTheAttemptCanOnlyFail) {
  start(1063);
  tapAll({1, 0, 2, 3, 4});
  ok();
  EXPECT_EQ(successes(), 0);
}

TEST_F(OrderedMarkers, AFailedCheckFadesItsCrossThenClearsItsMarkers) {
  start(1063);
  tapAll({0, 1});
  ok();
  EXPECT_GT(cuoAlpha(), 0.95f);
  actor.wait(0.5f);
  EXPECT_GT(cuoAlpha(), 0.2f);
  EXPECT_EQ(shownMarker(0), "img/res/gk/1015/x1");
  actor.wait(0.6f);
  EXPECT_FLOAT_EQ(cuoAlpha(), 0);
  EXPECT_EQ(shownMarker(0), "");
  EXPECT_EQ(shownMarker(1), "");
  // The counters started again at once: three in order now solve.
  tapAll({0, 1, 2});
  EXPECT_EQ(shownMarker(0), "img/res/gk/1015/x1");
  ok();
  EXPECT_EQ(successes(), 1);
}

TEST_F(OrderedMarkers, TapsWhileTheCrossFadesBelongToTheNewAttempt) {
  start(1063);
  tapAll({1, 0});
  ok();
  // The new attempt starts at once: its first tap is marker 1 and stays after the fade.
  tap(2);
  EXPECT_EQ(shownMarker(2), "img/res/gk/1015/x1");
  actor.wait(1.1f);
  EXPECT_EQ(shownMarker(2), "img/res/gk/1015/x1");
  EXPECT_EQ(shownMarker(0), "");
  EXPECT_EQ(shownMarker(1), "");
}

TEST_F(OrderedMarkers, ACrossAfterTheTickShowsTheCross) {
  start(1062);
  tapAll({0, 1, 2, 3, 4});
  ok();
  ASSERT_EQ(cuoSprite(), LevelTool::kTick);
  ok();
  EXPECT_EQ(cuoSprite(), LevelTool::kCross);
  EXPECT_EQ(successes(), 1);
}

TEST_F(OrderedMarkers, Level1015EmptiesItsQuestionOnEveryTapAndRestoresItAfterAFailedFade) {
  start(1015);
  EXPECT_EQ(question(), kQuestion1015);
  tap(3);
  EXPECT_EQ(question(), "");
  ok();
  EXPECT_EQ(question(), "");
  actor.wait(1.1f);
  EXPECT_EQ(question(), kQuestion1015);
  // A bubble tapped while the cross faded keeps its marker under the restored text; tapped
  // again it changes nothing but the text.
  tap(3);
  ok();
  tap(4);
  actor.wait(1.1f);
  ASSERT_EQ(question(), kQuestion1015);
  tap(4);
  EXPECT_EQ(question(), "");
  EXPECT_EQ(shownMarker(4), "img/res/gk/1015/x1");
}

// 1063 and 1080 share a kitchen wall: beside the scene it shows a clock and a window, where
// two flat pale squares used to read as pictures that never loaded.
class OrderedWall : public OrderedFixture, public testing::WithParamInterface<int> {};

TEST_P(OrderedWall, TheWallBesideTheSceneShowsPicturesNotBlankSquares) {
  start(GetParam());
  vm::Engine::instance().ensureRendered();
  vm::FramePixels frame;
  ASSERT_TRUE(vm::Engine::instance().backend()->readPixels(frame));
  vm::Rect area = stage_->area()->worldBounds();
  float scale = area.w / autoplay::LevelStage::kWidth;
  for (float x : {-300.0f, 300.0f}) {
    std::set<uint32_t> colours;
    float cx = area.x + (x + 375) * scale, cy = area.y + (295 + 500) * scale;
    for (float dy = -30; dy <= 30; dy += 2)
      for (float dx = -30; dx <= 30; dx += 2) {
        auto p = frame.at(static_cast<int>(cx + dx * scale), static_cast<int>(cy + dy * scale));
        colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
      }
    EXPECT_GT(colours.size(), 3u) << "a blank square at x " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, OrderedWall, testing::Values(1063, 1080));

}  // namespace
}  // namespace leveltest
