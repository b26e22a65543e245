// The shake levels played through the motion sensor, frame by frame: rises at the edges of
// each level's threshold, drops and slow turns, repeated shakes, and the taps of the levels
// that a shake only prepares.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "levels/support/LevelFixture.h"
#include "velmora/Image.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

// One picture the shake changes: the sprite it shows after, or (sprite null) whether it is
// shown after.
struct Look {
  const char* target;
  const char* sprite;
  bool shown;
};

struct ShakeCase {
  int id;
  float threshold;
  const char* tap;          // what solves once the phone is shaken; null: the shake itself
  float settle;             // seconds from the shake to the post
  std::vector<Look> after;  // what the shake changes
};

const std::vector<ShakeCase> kLevels = {
    {1025,
     0.8f,
     nullptr,
     0,
     {{"field:GK1025.img_s1", "img/res/gk/1025/s6", true},
      {"field:GK1025.img_s2", "img/res/gk/1025/s6", true},
      {"field:GK1025.img_cuo", nullptr, true}}},
    {1033,
     0.3f,
     nullptr,
     1,
     {{"field:GK1033.img_qs1", nullptr, false},
      {"field:GK1033.img_qs2", nullptr, true},
      {"field:GK1033.img_cuo", nullptr, true}}},
    {1046,
     0.8f,
     nullptr,
     0,
     {{"field:GK1046.img_gui1", nullptr, false},
      {"field:GK1046.img_gui2", nullptr, true},
      {"field:GK1046.img_cuo", nullptr, true}}},
    {1044, 0.8f, "field:GK1044.img_hz", 0, {{"field:GK1044.img_hz", "img/res/gk/1044/mao", true}}},
    {1050,
     0.8f,
     "field:GK1050.btn_fz",
     0,
     {{"field:GK1050.img_fz", "img/res/gk/1050/pohuai", true}}},
};

const ShakeCase& level(int id) {
  for (const ShakeCase& c : kLevels)
    if (c.id == id) return c;
  throw std::out_of_range("no shake case for level " + std::to_string(id));
}

class ShakeLevelTest : public LevelFixture {
 protected:
  // Loads the level held upright and lets a few steady frames pass.
  void play(const ShakeCase& c) {
    actor.accel({0, -1, 0});
    load(c.id);
    actor.frames(3);
  }
  // Raises the reading from upright by `rise` for one frame, then back.
  void jolt(float rise) {
    actor.accel({0, -1 + rise, 0});
    actor.frames(1);
    actor.accel({0, -1, 0});
    actor.frames(1);
  }
  bool looksShaken(const ShakeCase& c) {
    for (const Look& look : c.after) {
      vm::Node* n = node(look.target);
      if (!n || n->activeSelf() != look.shown) return false;
      auto* image = n->getComponent<vm::Image>();
      if (look.sprite && (!image || image->sprite.path() != look.sprite)) return false;
    }
    return true;
  }
  void tapIfAny(const ShakeCase& c) {
    if (c.tap) actor.tap(c.tap);
  }
};

TEST_F(ShakeLevelTest, ARiseJustUnderTheThresholdChangesNothing) {
  for (const ShakeCase& c : kLevels) {
    SCOPED_TRACE(c.id);
    play(c);
    jolt(c.threshold - 0.02f);
    actor.wait(c.settle + 0.1f);
    tapIfAny(c);
    EXPECT_FALSE(looksShaken(c));
    EXPECT_EQ(successes(), 0);
  }
}

TEST_F(ShakeLevelTest, DropsAndSlowTurnsNeverCount) {
  for (const ShakeCase& c : kLevels) {
    SCOPED_TRACE(c.id);
    play(c);
    actor.accel({0, -3, 0});  // dropped
    actor.frames(2);
    // Back up and turned over, a little each frame.
    for (float y = -3; y <= 1; y += c.threshold / 2) {
      actor.accel({0, y, 0});
      actor.frames(1);
    }
    actor.accel({0, -1, 0});
    actor.wait(c.settle + 0.1f);
    tapIfAny(c);
    EXPECT_FALSE(looksShaken(c));
    EXPECT_EQ(successes(), 0);
  }
}

TEST_F(ShakeLevelTest, ARiseJustOverTheThresholdIsTheShake) {
  for (const ShakeCase& c : kLevels) {
    SCOPED_TRACE(c.id);
    play(c);
    tapIfAny(c);
    EXPECT_EQ(successes(), 0) << "nothing answers a tap before the shake";
    jolt(c.threshold + 0.02f);
    EXPECT_TRUE(looksShaken(c));
    actor.wait(c.settle + 0.1f);
    EXPECT_EQ(successes(), c.tap ? 0 : 1);
    tapIfAny(c);
    EXPECT_EQ(successes(), 1);
    if (!c.tap) continue;
    tapIfAny(c);
    EXPECT_EQ(successes(), 2) << "every tap after the shake posts again";
  }
}

TEST_F(ShakeLevelTest, TheSecondShakeChangesNothingMore) {
  for (const ShakeCase& c : kLevels) {
    SCOPED_TRACE(c.id);
    play(c);
    actor.shake();
    actor.frames(2);
    actor.shake();
    actor.wait(c.settle + 0.1f);
    EXPECT_TRUE(looksShaken(c));
    EXPECT_EQ(successes(), c.tap ? 0 : 1);
  }
}

TEST_F(ShakeLevelTest, Level1033PostsOnlyWhenThePigeonHasFlownOff) {
  play(level(1033));
  float perch = node("field:GK1033.img_gz")->anchoredPosition().y;
  actor.shake();
  actor.wait(0.9f);
  float flying = node("field:GK1033.img_gz")->anchoredPosition().y;
  EXPECT_GT(flying, perch);
  EXPECT_LT(flying, 1000);
  EXPECT_EQ(successes(), 0);
  actor.wait(0.15f);
  EXPECT_EQ(node("field:GK1033.img_gz")->anchoredPosition().y, 1000);
  EXPECT_EQ(successes(), 1);
}

TEST_F(ShakeLevelTest, Level1033BreadGoesWhereverItIsDraggedAndSolvesNothing) {
  play(level(1033));
  vm::Vec2 to = actor.point("field:GK1033.img_gz");
  actor.drag("@btn_bread", to, 0.4f);
  EXPECT_EQ(actor.point("@btn_bread"), to);
  actor.wait(1.2f);
  EXPECT_EQ(successes(), 0);
  EXPECT_TRUE(node("field:GK1033.img_qs1")->activeSelf());
}

}  // namespace
}  // namespace leveltest
