// The screens' layout on different phone shapes: the top bar moves below the notch only on
// screens more than twice as tall as wide, and the backgrounds rest on the bottom edge.
#include <gtest/gtest.h>

#include "flows/game/GameFlow.h"
#include "home/GameView.h"
#include "home/LoginView.h"
#include "support/GameBoot.h"

namespace {

using gameflow::play;

struct Shape {
  int width, height;
  float topBarY;  ///< leftCtn's anchored y
};

std::ostream& operator<<(std::ostream& os, const Shape& s) {
  return os << s.width << "x" << s.height;
}

class LayoutFlow : public ::testing::TestWithParam<Shape> {};

TEST_P(LayoutFlow, TopBarAndBackgroundsFollowTheScreenShape) {
  Shape s = GetParam();
  vmtest::GameBoot game({s.width, s.height, {}});
  gameflow::seed(game, [](GameManager&) {});
  ASSERT_TRUE(game.start(2));

  LoginView* login = game.find<LoginView>();
  ASSERT_TRUE(login && login->bg);
  vm::Rect loginBg = login->bg->worldBounds();
  EXPECT_NEAR(loginBg.y, 0, 0.5) << "the login background rests on the bottom edge";

  play(game, "tap @btn_start\nframes 2\ntap @btn_home\nframes 2\n");
  GameView* home = game.find<GameView>();
  ASSERT_TRUE(home && home->leftCtn && home->bg && home->gkCtn);
  EXPECT_EQ(home->leftCtn->anchoredPosition(), vm::Vec2(0, s.topBarY));
  vm::Rect bg = home->bg->worldBounds();
  EXPECT_NEAR(bg.y, 0, 0.5) << "the home background rests on the bottom edge";
  EXPECT_NEAR(bg.x, 0, 0.5);
  EXPECT_NEAR(bg.w, s.width, 0.5);

  // The top bar hangs from the top edge; the grid stays centred.
  vm::Rect bar = home->leftCtn->worldBounds();
  float scale = s.width / 750.0f;
  EXPECT_NEAR(bar.y + bar.h, s.height + s.topBarY * scale, 0.5);
  vm::Rect grid = home->gkCtn->parent()->worldBounds();
  EXPECT_NEAR(grid.x + grid.w / 2, s.width / 2.0f, 0.5);
  EXPECT_GT(grid.y + grid.h, 0);
  EXPECT_LT(grid.y + grid.h, bar.y) << "the grid panel stays below the top bar";
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutFlow,
                         ::testing::Values(Shape{750, 1334, 0}, Shape{1080, 2160, 0},
                                           Shape{1080, 2400, -108}, Shape{1080, 2340, -108},
                                           Shape{1440, 2560, 0}));

}  // namespace
