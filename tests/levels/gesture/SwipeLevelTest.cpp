// The swipe levels 1027 and 1075 at the edges of their flick: more than 300 pixels to the
// left in less than 500 ms, both strict. The exact cases drive the page's drag component the
// way its bindings do, on a clock set to round values; the rest are real flicks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "levels/input/DragCompArea.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Input.h"
#include "velmora/Node.h"
#include "velmora/Time.h"

namespace leveltest {
namespace {

// Checks which flicks turn the page in levels 1027 and 1075, and what follows the turn. Each table
// row runs against both levels through flick(), which calls the drag component's handlers directly
// with a chosen distance and duration. The SwipeLevelPlay tests go through the actor's drags
// instead, covering a slow drag, a repeated flick and a level unloaded in mid-slide. Results are
// read only after a wait, because the pages slide into place over several frames.
struct Flick {
  const char* what;
  vm::Vec2 by;  // pixels
  float millis;
  bool turns;
};
std::ostream& operator<<(std::ostream& os, const Flick& f) { return os << f.what; }

const Flick kFlicks[] = {
    {"exactly 300 px left in 100 ms", {-300, 0}, 100, false},
    {"301 px left in 499 ms", {-301, 0}, 499, true},
    {"301 px left in exactly 500 ms", {-301, 0}, 500, false},
    {"600 px left in 600 ms", {-600, 0}, 600, false},
    {"400 px right in 100 ms", {400, 0}, 100, false},
    {"400 px down in 100 ms", {0, -400}, 100, false},
    {"400 px left and 200 up in 100 ms", {-400, 200}, 100, true},
};

class SwipeLevelTest : public LevelFixture, public testing::WithParamInterface<Flick> {
 protected:
  // Presses the flick catcher at `from`, lets `millis` pass, and releases it `by` further on.
  void flick(int id, vm::Vec2 from, vm::Vec2 by, float millis) {
    auto* catcher = node("@GK" + std::to_string(id))->find("bg")->getComponent<DragCompArea>();
    // A failed ASSERT leaves only this helper, not the calling test, which would go on to check a
    // page that was never flicked.
    ASSERT_NE(catcher, nullptr);
    vm::Time::reset();  // round clock values, so 500 ms is exactly 500 ms
    // The handlers take no position, so the pointer has to be in place before each call; the same
    // holds for the release below.
    vm::Input::setPointer(from);
    catcher->OnPointerDown();
    vm::Time::advance(millis / 1000);
    vm::Input::setPointer(from + by);
    catcher->OnPointerUp();
  }
  float pageX(const std::string& target) { return node(target)->localPosition().x; }
  bool markShown(int id) {
    vm::Node* mark = node("field:GK" + std::to_string(id) + ".btn_succ")->find("Image");
    // A missing "Image" child counts as not shown.
    return mark && mark->activeSelf();
  }
};

TEST_P(SwipeLevelTest, Level1027TurnsThePageOnlyForAQuickFlickLeft) {
  load(1027);
  EXPECT_FALSE(markShown(1027));
  flick(1027, {600, 700}, GetParam().by, GetParam().millis);
  actor.wait(0.4f);
  bool turned = GetParam().turns;
  // The pages lie 750 apart and move together: a turn takes the first from 0 to -750 and the
  // second from 750 to 0. Any other flick must leave both where they started.
  EXPECT_FLOAT_EQ(pageX("field:GK1027.tran1"), turned ? -750 : 0);
  EXPECT_FLOAT_EQ(pageX("field:GK1027.tran2"), turned ? 0 : 750);
  EXPECT_EQ(actor.visible("field:GK1027.btn_succ"), turned);
  EXPECT_EQ(successes(), 0) << "1027 waits for the tap on the cat";
}

TEST_P(SwipeLevelTest, Level1075SolvesWhenTheSecondPageArrives) {
  load(1075);
  EXPECT_FALSE(markShown(1075));
  flick(1075, {600, 700}, GetParam().by, GetParam().millis);
  // Splitting the 0.4 s in two shows that the success belongs to the end of the slide, not to the
  // release of the finger.
  actor.wait(0.2f);
  EXPECT_EQ(successes(), 0) << "still sliding";
  actor.wait(0.2f);
  EXPECT_EQ(successes(), GetParam().turns ? 1 : 0);
  EXPECT_EQ(markShown(1075), GetParam().turns);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, SwipeLevelTest, testing::ValuesIn(kFlicks));

class SwipeLevelPlay : public LevelFixture {};

TEST_F(SwipeLevelPlay, Level1027TheCatIsTappedOnTheSecondPage) {
  load(1027);
  EXPECT_FALSE(actor.visible("field:GK1027.btn_succ")) << "the cat starts out of view";
  vm::Rect area = actor.rect("@GK1027");
  vm::Vec2 from{area.x + area.w * 0.8f, area.y + area.h * 0.4f};
  // 400 pixels are enough, but 600 ms are not under 500; the same path in 0.2 s turns the page
  // below.
  actor.drag(from, from + vm::Vec2{-400, 0}, 0.6f);  // too slow
  actor.wait(0.4f);
  EXPECT_FALSE(actor.visible("field:GK1027.btn_succ"));
  actor.drag(from, from + vm::Vec2{-400, 0}, 0.2f);
  actor.wait(0.4f);
  ASSERT_TRUE(actor.visible("field:GK1027.btn_succ"));
  actor.tap("field:GK1027.btn_succ");
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(node("field:GK1027.btn_succ")->find("Image")->activeSelf());
}

TEST_F(SwipeLevelPlay, Level1075ASecondFlickRunsTheSlideAgain) {
  load(1075);
  vm::Rect area = actor.rect("@GK1075");
  vm::Vec2 from{area.x + area.w * 0.8f, area.y + area.h * 0.4f};
  actor.drag(from, from + vm::Vec2{-400, 0}, 0.2f);
  actor.wait(0.4f);
  EXPECT_EQ(successes(), 1);
  actor.drag(from, from + vm::Vec2{-400, 0}, 0.2f);
  actor.wait(0.4f);
  EXPECT_EQ(successes(), 2) << "the level screen ignores the repeat, the level posts it";
  // Back at 0, not at -750: the second flick replays the slide instead of moving the page one
  // width further.
  EXPECT_FLOAT_EQ(node("field:GK1075.tran2")->localPosition().x, 0);
}

TEST_F(SwipeLevelPlay, Level1075LeftDuringTheSlideNeverPosts) {
  load(1075);
  vm::Rect area = actor.rect("@GK1075");
  vm::Vec2 from{area.x + area.w * 0.8f, area.y + area.h * 0.4f};
  actor.drag(from, from + vm::Vec2{-400, 0}, 0.2f);
  // Unloads before the slide can finish. The wait then runs past the moment when the success would
  // have come, so a callback outliving the level would show up in the count.
  stage_->unload();
  actor.wait(0.6f);
  EXPECT_EQ(successes(), 0);
}

}  // namespace
}  // namespace leveltest
