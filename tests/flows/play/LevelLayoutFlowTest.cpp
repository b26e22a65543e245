// Where the level area sits on screens of different shapes.
#include <gtest/gtest.h>

#include "flows/play/PlayFlow.h"
#include "home/GameView.h"
#include "play/BattleView.h"
#include "ui/AudioButton.h"
#include "velmora/Text.h"

namespace playflow {
namespace {

// One screen shape to try, with a name that becomes part of the test's name.
struct Screen {
  const char* name;
  int width;
  int height;
  bool fullSize;  // room for the whole 750 x 1000 area
};

class LevelLayoutFlowTest : public PlayFlow, public ::testing::WithParamInterface<Screen> {};

TEST_P(LevelLayoutFlowTest, TheLevelAreaFitsBetweenTheTitleBarAndTheButtonsUnderTheTopBar) {
  const Screen& s = GetParam();
  // The size is set before the level is entered, so the screen is laid out for it from the start.
  game->options().width = s.width;
  game->options().height = s.height;
  enterLevel([](GameManager&) {});
  // The layout is 750 units wide on any screen. At 1080 pixels the scale is 1.44, so the full area
  // would be 1080 x 1440 pixels.
  float scale = static_cast<float>(s.width) / 750;  // screen pixels per layout unit
  BattleView& v = view();
  vm::Rect area = v.gameCtn->worldBounds();
  vm::Rect title = v.txt_title->node()->parent()->worldBounds();
  vm::Rect buttons = v.btn_ts->node()->worldBounds();
  vm::Rect topBar = game->find<GameView>()->leftCtn->worldBounds();
  const float slack = 1.0f;  // pixels of rounding

  // World y grows upwards: y is a rectangle's lower edge and y + h its upper one. Read from the
  // top, the order is top bar, title, area, buttons.
  EXPECT_LE(title.y + title.h, topBar.y + slack) << "the title bar is under the home top bar";
  EXPECT_LE(area.y + area.h, title.y + slack) << "the area is below the title bar";
  EXPECT_GE(area.y, buttons.y + buttons.h - slack) << "the area is above the buttons";
  EXPECT_NEAR(area.x + area.w / 2, s.width / 2.0f, slack) << "centred";
  EXPECT_NEAR(area.h / area.w, 1000.0f / 750.0f, 0.01f) << "the area keeps its shape";
  if (s.fullSize) {
    EXPECT_NEAR(area.w, 750 * scale, slack);
    EXPECT_NEAR(area.h, 1000 * scale, slack);
  } else {
    // On the short screen the height is what limits the area, and the ratio check above means that
    // its width shrinks with it.
    EXPECT_LT(area.h, 1000 * scale);
  }
  // The overlay covers exactly the area.
  vm::Rect veil = v.img_zd->node()->worldBounds();
  EXPECT_NEAR(veil.x, area.x, slack);
  EXPECT_NEAR(veil.y, area.y, slack);
  EXPECT_NEAR(veil.w, area.w, slack);
  EXPECT_NEAR(veil.h, area.h, slack);
  // The level is played in it as laid out.
  play("tap field:PlayProbeLevel.btn_win");
  EXPECT_EQ(posts("tan_guo"), 1);
}

// In layout units the heights are 1334, about 1333, about 1667 and 1200. Only the last leaves too
// little room for 1000 units between the bars.
INSTANTIATE_TEST_SUITE_P(Screens, LevelLayoutFlowTest,
                         ::testing::Values(Screen{"Design", 750, 1334, true},
                                           Screen{"FullHd", 1080, 1920, true},
                                           Screen{"LongPhone", 1080, 2400, true},
                                           Screen{"Short", 750, 1200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playflow
