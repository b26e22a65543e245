// The sweep levels: 1048 counts each seedling once as the can's spout passes over it, 1038
// counts rubs of the spots of dirt on the cups under the finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameManager.h"
#include "levels/input/DragCompArea.h"
#include "levels/support/LevelFixture.h"
#include "levels/sweep/GK1038.h"
#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/Input.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"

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

// Level 1038's rubs are move events of the counter's drag component; they are delivered the
// way its binding does, so each one is counted exactly.
class RubLevelTest : public SweepLevelTest {
 protected:
  void SetUp() override {
    SweepLevelTest::SetUp();
    load(1038);
    rubs_ = node("@GK1038")->find("bg")->getComponent<DragCompArea>();
    ASSERT_NE(rubs_, nullptr);
  }
  void rubAt(vm::Vec2 screen, int times = 1) {
    for (int i = 0; i < times; ++i) {
      vm::Input::setPointer(screen);
      rubs_->OnDrag();
    }
  }
  vm::Vec2 cup(int i) { return node(spot(1038, i))->worldPosition(); }
  bool clean(int i) {
    auto* image = node(spot(1038, i))->getComponent<vm::Image>();
    bool changed = image && image->sprite.path() == "img/res/gk/1038/beizi";
    EXPECT_EQ(changed, childShown(spot(1038, i))) << "the sparkle comes with the clean cup";
    return changed;
  }

  vm::Node* spotNode(int i, int k) { return node(spot(1038, i))->find("Dirt")->child(k); }
  int spotCount(int i) {
    vm::Node* d = node(spot(1038, i))->find("Dirt");
    return d ? static_cast<int>(d->children().size()) : 0;
  }
  vm::Vec2 spotAt(int i, int k) { return spotNode(i, k)->worldBounds().center(); }
  /// How much of a spot of dirt is left: its picture's alpha.
  float dirt(int i, int k) { return spotNode(i, k)->getComponent<vm::Image>()->alpha(); }

  DragCompArea* rubs_ = nullptr;
};

TEST_F(RubLevelTest, Level1038AScribbleBesideTheCupsCleansNothing) {
  // Zigzags above, below and between the cups, spanning all three: no spot is under the finger.
  vm::Rect first = node(spot(1038, 0))->worldBounds(), last = node(spot(1038, 2))->worldBounds();
  float left = first.x - 80, right = last.x + last.w + 80;
  float above = first.y + first.h + 60, below = first.y - 60;
  for (int i = 0; i <= 200; ++i) {
    float x = left + (right - left) * float(i % 20) / 19;
    rubAt({x, i % 2 ? above : below});
    rubAt({(cup(0).x + cup(1).x) / 2, first.y + (i % 7) * first.h / 6});  // the gap
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(clean(i));
    for (int k = 0; k < spotCount(i); ++k) EXPECT_FLOAT_EQ(dirt(i, k), 1) << i << "/" << k;
  }
  EXPECT_EQ(successes(), 0);
}

TEST_F(RubLevelTest, Level1038DirtFadesOnlyWhereRubbed) {
  ASSERT_GE(spotCount(0), 2);
  rubAt(spotAt(0, 0));
  float once = dirt(0, 0);
  EXPECT_GT(once, 0);
  EXPECT_LT(once, 1);
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < spotCount(i); ++k) {
      if (i == 0 && k == 0) continue;
      EXPECT_FLOAT_EQ(dirt(i, k), 1) << i << "/" << k;
    }
  rubAt(spotAt(0, 0), 40);
  EXPECT_FLOAT_EQ(dirt(0, 0), 0);
  EXPECT_FALSE(clean(0)) << "the cup's other spots are still there";
}

TEST_F(RubLevelTest, Level1038ACupShinesWithItsLastSpotAndTheThirdCupSolves) {
  int rubs = 0;
  for (int k = 0; k < spotCount(0); ++k) {
    while (dirt(0, k) > 0) {
      ASSERT_FALSE(clean(0));
      rubAt(spotAt(0, k));
      ASSERT_LT(++rubs, 100);
    }
  }
  EXPECT_TRUE(clean(0));
  EXPECT_EQ(rubs, 25) << "the spots share out the cup's 25 rubs";
  for (int i = 1; i < 3; ++i)
    for (int k = 0; k < spotCount(i); ++k) rubAt(spotAt(i, k), 10);
  EXPECT_TRUE(clean(1) && clean(2));
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(node("field:GK1038.img_cuo")->activeSelf());
  for (int k = 0; k < spotCount(2); ++k) rubAt(spotAt(2, k), 5);
  EXPECT_EQ(successes(), 1) << "posted once, for the third cup";
}

TEST_F(RubLevelTest, Level1038TheFingerRubsASpotFromJustBeyondItsEdge) {
  vm::Rect r = node(spot(1038, 0))->find("Dirt")->child(0)->worldBounds();
  float unit = vm::Engine::instance().canvasScale();
  const struct {
    float beyond;  // layout units left of the spot's left edge
    bool rubs;
  } cases[] = {{30, false}, {GK1038::kFingerReach + 2, false}, {GK1038::kFingerReach - 2, true}};
  for (const auto& c : cases) {
    float before = dirt(0, 0);
    rubAt({r.x - c.beyond * unit, r.y + r.h / 2});
    EXPECT_EQ(dirt(0, 0) < before, c.rubs) << c.beyond;
  }
}

// On a big screen, rubbing above the cups never counts them (the cups lie higher than 1000
// pixels, where a fixed pixel bound would go wrong).
class RubLevelBigScreen : public RubLevelTest {
 protected:
  void SetUp() override {
    vm::Settings::instance().reset();
    GameManager::ResetForTests();
    EventBus::ResetForTests();
    startEngine(1440, 2560);
    stage_ = std::make_unique<autoplay::LevelStage>();
    load(1038);
    rubs_ = node("@GK1038")->find("bg")->getComponent<DragCompArea>();
    ASSERT_NE(rubs_, nullptr);
  }
};

TEST_F(RubLevelBigScreen, Level1038RubbingAboveTheCupsDoesNotCleanThem) {
  ASSERT_GT(cup(0).y, 1000) << "the case needs cups higher than 1000 pixels";
  for (int i = 0; i <= 40; ++i) rubAt({36.0f * i, cup(0).y + 250 + (i % 2) * 60});
  EXPECT_FALSE(clean(0) || clean(1) || clean(2));
}

}  // namespace
}  // namespace leveltest
