// Every level says truly what it reads from the motion sensor, since the level screen tells a
// desktop player which key stands for that move: a level that says "none" stays as it is
// however the phone is tilted, turned over or shaken, and one that names a move answers it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "levels/LevelScript.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Graphic.h"
#include "velmora/Image.h"
#include "velmora/Motion.h"
#include "velmora/Node.h"
#include "velmora/Text.h"

namespace leveltest {
namespace {

constexpr int kFrames = 150;
constexpr float kPi = 3.14159265f;

const char* nameOf(LevelMotion m) {
  switch (m) {
    case LevelMotion::None:
      return "none";
    case LevelMotion::Tilt:
      return "tilt";
    case LevelMotion::Flip:
      return "flip";
    case LevelMotion::Shake:
      return "shake";
  }
  return "?";
}

/// What a player sees of the level: every node's place, turn and picture, and the solves.
void describe(const vm::Node* n, std::string& out) {
  char buf[160];
  vm::Vec2 p = n->worldPosition();
  std::snprintf(buf, sizeof buf, "%s %d %.1f %.1f %.1f %.2f %.2f|", n->name.c_str(),
                n->activeInHierarchy() ? 1 : 0, p.x, p.y, n->worldRotation(), n->localScale().x,
                n->localScale().y);
  out += buf;
  for (auto& c : n->components()) {
    if (auto* g = dynamic_cast<const vm::Graphic*>(c.get())) out += std::to_string(g->color.a);
    if (auto* image = dynamic_cast<const vm::Image*>(c.get())) out += image->sprite.path();
    if (auto* text = dynamic_cast<const vm::Text*>(c.get())) out += text->text;
  }
  for (auto& child : n->children()) describe(child.get(), out);
}

/// The phone in each frame of a move; the moves turn smoothly (a shake detector sees no jolt)
/// except the shake itself.
vm::Vec3 pose(LevelMotion m, int frame) {
  float t = std::min(1.0f, static_cast<float>(frame) / 40);
  switch (m) {
    case LevelMotion::None:
      return {0, -1, 0};
    case LevelMotion::Tilt: {  // leans left, then right
      float x = frame < 60 ? -0.7f * t : -0.7f + 1.4f * std::min(1.0f, (frame - 60) / 40.0f);
      return {x, -std::sqrt(1 - x * x), 0};
    }
    case LevelMotion::Flip:  // turns over in the screen's plane
      return {std::sin(kPi * t), -std::cos(kPi * t), 0};
    case LevelMotion::Shake:
      return {0, -1, 0};
  }
  return {0, -1, 0};
}

class MotionUseTest : public LevelFixture, public testing::WithParamInterface<int> {
 protected:
  /// The level after kFrames frames of the move, and the script's declared use.
  std::string play(LevelMotion m, LevelMotion* declared = nullptr) {
    vm::Node* level = load(GetParam());
    if (!level) return {};
    if (auto* script = level->getComponent<LevelScript>(); script && declared)
      *declared = script->motionUse();
    for (int f = 0; f < kFrames; ++f) {
      vm::Motion::setScriptedAcceleration(pose(m, f));
      if (m == LevelMotion::Shake && f % 30 == 15) vm::Motion::shake();
      actor.frames(1);
    }
    std::string out = std::to_string(successes()) + "|";
    describe(level, out);
    return out;
  }
};

TEST_P(MotionUseTest, ALevelAnswersTheMoveItNamesAndATouchLevelNone) {
  LevelMotion declared = LevelMotion::None;
  std::string still = play(LevelMotion::None, &declared);
  ASSERT_FALSE(still.empty());
  // A level that moves at random on its own (the cows of 1011) cannot be compared run to run.
  if (play(LevelMotion::None) != still) GTEST_SKIP() << "the level differs from run to run";
  for (LevelMotion m : {LevelMotion::Tilt, LevelMotion::Flip, LevelMotion::Shake}) {
    bool answers = play(m) != still;
    if (declared == LevelMotion::None) {
      EXPECT_FALSE(answers) << GetParam() << " says it reads no motion, yet answers a "
                            << nameOf(m);
    } else if (declared == m) {
      EXPECT_TRUE(answers) << GetParam() << " says it reads a " << nameOf(m)
                           << ", yet does not answer one";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, MotionUseTest, testing::Range(1001, 1081),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace leveltest
