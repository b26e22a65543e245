// The sweep levels: 1048 counts each seedling once as the can's spout passes over it, 1038
// counts rubs of the cups inside the box the finger has swept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/support/LevelFixture.h"
#include "levels/touch/input/DragCompArea.h"
#include "velmora/Engine.h"
#include "velmora/Input.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

class SweepLevelTest : public LevelFixture {
 protected:
  // Moves the pressed finger to `to` over `frameCount` frames.
  void glide(vm::Vec2 to, int frameCount = 6) {
    vm::Vec2 from = finger_;
    for (int k = 1; k <= frameCount; ++k) actor.move(from + (to - from) * (float(k) / frameCount));
    finger_ = to;
  }
  void pressAt(vm::Vec2 at) {
    actor.press(at);
    finger_ = at;
  }
  std::string spot(int level, int i) {
    return "field:GK" + std::to_string(level) + ".imgAry[" + std::to_string(i) + "]";
  }
  bool childShown(const std::string& target) {
    vm::Node* mark = node(target)->find("Image");
    return mark && mark->activeSelf();
  }
  int flowers() {
    int n = 0;
    for (int i = 0; i < 10; ++i) n += childShown(spot(1048, i));
    return n;
  }
  // The screen point of a level-area position (layout units from its centre).
  vm::Vec2 screenAt(vm::Vec2 layout) {
    return stage_->area()->worldPosition() + layout * vm::Engine::instance().canvasScale();
  }

  vm::Vec2 finger_;
};

TEST_F(SweepLevelTest, Level1048NineSeedlingsDoNotSolveTheTenthDoes) {
  load(1048);
  EXPECT_EQ(flowers(), 0);
  EXPECT_FALSE(node("field:GK1048.img_cuo")->activeSelf());
  pressAt(actor.point("@img_hu"));
  for (int i = 0; i < 9; ++i) glide(actor.point(spot(1048, i)));
  EXPECT_EQ(flowers(), 9);
  EXPECT_EQ(successes(), 0) << "nine pots are not ten seedlings";
  glide(actor.point(spot(1048, 9)));
  EXPECT_EQ(flowers(), 10);
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(node("field:GK1048.img_cuo")->activeSelf());
  actor.release();
}

TEST_F(SweepLevelTest, Level1048ASeedlingWateredTwiceCountsOnce) {
  load(1048);
  pressAt(actor.point("@img_hu"));
  for (int pass = 0; pass < 3; ++pass) {
    glide(actor.point(spot(1048, 9)));
    glide(screenAt({0, -300}));
  }
  actor.release();
  pressAt(actor.point("@img_hu"));
  for (int i = 0; i < 8; ++i) glide(actor.point(spot(1048, i)));
  glide(actor.point(spot(1048, 9)));
  EXPECT_EQ(successes(), 0) << "one seedling is still dry";
  EXPECT_FALSE(childShown(spot(1048, 8)));
  glide(actor.point(spot(1048, 8)));
  EXPECT_EQ(successes(), 1);
}

// The spout must be strictly inside a seedling's 130 × 130 rectangle; moves are delivered the
// way the can's binding does, with the pointer on whole layout units (the test screen is 750
// wide, so one pixel is one unit).
TEST_F(SweepLevelTest, Level1048TheRectangleEdgeDoesNotCount) {
  load(1048);
  ASSERT_FLOAT_EQ(vm::Engine::instance().canvasScale(), 1);
  auto* can = node("@img_hu")->getComponent<DragCompArea>();
  vm::Vec2 centre = node(spot(1048, 4))->anchoredPosition();
  struct Case {
    vm::Vec2 offset;
    bool counts;
  };
  for (Case c : {Case{{65, 0}, false}, Case{{0, -65}, false}, Case{{-65, 64}, false},
                 Case{{64.5f, 64.5f}, true}}) {
    vm::Input::setPointer(screenAt(centre + c.offset));
    can->OnDrag();
    EXPECT_EQ(childShown(spot(1048, 4)), c.counts) << c.offset.x << ", " << c.offset.y;
  }
}

}  // namespace
}  // namespace leveltest
