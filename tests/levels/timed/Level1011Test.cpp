// Level 1011 through real taps on moving cows: the spawns and the pool, the counter that goes
// down for falling cows and up for rising ones, the frozen sky once solved.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "levels/LevelTool.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Text.h"

namespace leveltest {
namespace {

class Level1011 : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ASSERT_NE(load(1011), nullptr);
    container_ = node("field:GK1011.ctn");
  }
  std::string counter() { return node("field:GK1011.txt_num")->getComponent<vm::Text>()->text; }
  bool tickShown() { return LevelTool::childMark(node("field:GK1011.txt_num"))->activeSelf(); }
  /// Cow copies under the container (the model excluded), and those in the air.
  int copies() { return container_->childCount() - 1; }
  int flying() {
    int n = 0;
    for (const auto& child : container_->children()) n += child->activeInHierarchy() ? 1 : 0;
    return n;
  }
  std::map<const vm::Node*, float> heights() {
    std::map<const vm::Node*, float> out;
    for (const auto& child : container_->children())
      if (child->activeInHierarchy()) out[child.get()] = child->anchoredPosition().y;
    return out;
  }
  /// Taps one cow moving the wanted way, well inside the sky and clear of other cows; false
  /// when none came within 10 s.
  bool catchOne(bool falling) {
    for (int frame = 0; frame < 600; ++frame) {
      auto before = heights();
      actor.frames(1);
      auto now = heights();
      for (const auto& [cow, y] : now) {
        auto was = before.find(cow);
        if (was == before.end() || (y < was->second) != falling) continue;
        if (y > 300 || y < -400) continue;
        vm::Rect bounds = cow->worldBounds();
        bool covered = false;
        for (const auto& [other, otherY] : now)
          if (other != cow && other->worldBounds().contains(bounds.center())) covered = true;
        if (covered) continue;
        actor.tap(bounds.center());
        return true;
      }
    }
    return false;
  }
  vm::Node* container_ = nullptr;
};

TEST_F(Level1011, StartsWithFiveToCatchAndTwoCowsASecond) {
  EXPECT_EQ(counter(), "接住5个掉下来的牛!");
  EXPECT_FALSE(tickShown());
  EXPECT_FALSE(node("field:GK1011.niuObj")->activeSelf());
  actor.wait(0.9f);
  EXPECT_EQ(flying(), 0);
  actor.wait(0.2f);
  EXPECT_EQ(flying(), 2);
  actor.wait(1);
  EXPECT_EQ(flying(), 4);
}

TEST_F(Level1011, UncaughtCowsLeaveAndReturnToThePool) {
  actor.wait(1.1f);
  const vm::Node* first = container_->child(1);
  ASSERT_TRUE(actor.waitUntil([&] { return !first->activeInHierarchy(); }, 5.5f));
  int pool = copies();
  // The next spawn takes it from the pool instead of making a copy.
  ASSERT_TRUE(actor.waitUntil([&] { return first->activeInHierarchy(); }, 1.5f));
  EXPECT_EQ(copies(), pool);
  // Five seconds of flight at two a second: the pool settles at about ten cows.
  actor.wait(10);
  EXPECT_LE(copies(), 12);
}

TEST_F(Level1011, FiveFallingCowsInARowSolveAndFreezeTheSky) {
  for (int i = 4; i >= 0; --i) {
    ASSERT_TRUE(catchOne(true));
    EXPECT_EQ(counter(), "接住" + std::to_string(i) + "个掉下来的牛!");
  }
  EXPECT_EQ(successes(), 1);
  EXPECT_TRUE(tickShown());
  auto frozen = heights();
  int pool = copies();
  actor.wait(3);
  EXPECT_EQ(heights(), frozen);
  EXPECT_EQ(copies(), pool);
}

TEST_F(Level1011, ARisingCowCountsBackUpAboveFive) {
  ASSERT_TRUE(catchOne(false));
  EXPECT_EQ(counter(), "接住6个掉下来的牛!");
  ASSERT_TRUE(catchOne(false));
  EXPECT_EQ(counter(), "接住7个掉下来的牛!");
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(catchOne(true));
  EXPECT_EQ(counter(), "接住1个掉下来的牛!");
  EXPECT_EQ(successes(), 0);
  ASSERT_TRUE(catchOne(true));
  EXPECT_EQ(successes(), 1);
}

// Only their motion told rising and falling cows apart; now every cow shows which way it goes.
TEST_F(Level1011, RisingAndFallingCowsLookDifferent) {
  std::map<std::string, int> falling, rising;
  // Each spawn picks its way at random: watch until both ways have flown (within 30 s).
  for (int frame = 0; frame < 1800 && (falling.empty() || rising.empty() || frame < 240); ++frame) {
    auto before = heights();
    actor.frames(1);
    for (const auto& [cow, y] : heights()) {
      auto was = before.find(cow);
      if (was == before.end() || y == was->second) continue;
      std::string picture = cow->getComponent<vm::Image>()->sprite.path();
      ++(y < was->second ? falling : rising)[picture];
    }
  }
  ASSERT_FALSE(falling.empty());
  ASSERT_FALSE(rising.empty());
  EXPECT_EQ(falling.size(), 1u);
  EXPECT_EQ(rising.size(), 1u);
  EXPECT_NE(falling.begin()->first, rising.begin()->first);
}

}  // namespace
}  // namespace leveltest
