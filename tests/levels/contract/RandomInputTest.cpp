// Random input must not solve a level without its idea: a minute of taps, holds, drags,
// scribbles, swipes, shakes and tilts from a fixed seed, three seeds per level, through the
// real input layer. Where the answer itself is one such act (any shake, a left flick, one tap
// on one of a few pictures), chance finds it; those levels are listed below with the acts that
// are their answer, and the rest of the random acts must still never solve them.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "levels/support/CatalogueIds.h"
#include "levels/support/LevelFixture.h"
#include "levels/support/RandomPlayer.h"
#include "velmora/Node.h"

namespace leveltest {
namespace {

constexpr unsigned kPress = kTap | kHold;  // a finger put down and lifted in one spot
constexpr unsigned kStroke = kDrag | kScribble | kSwipe;
// A stroke that starts and ends on the same button is a tap on it, as on any touch screen.
constexpr unsigned kTouch = kPress | kStroke;

/// A level that chance solves by its own rule: the acts that are its answer (left out of the
/// random play), and why.
struct Guessable {
  int id;
  unsigned answer;
  const char* why;
};

// clang-format off
const Guessable kGuessable[] = {
    {1001, kTouch, "one tap on the right one of four pictures; a wrong tap costs nothing"},
    {1002, kStroke, "three clouds dragged anywhere off the sun"},
    {1003, kPress, "two values and a free submit: a guess is right half the time"},
    {1004, kTouch, "one tap on the right one of four dogs; a wrong tap costs nothing"},
    {1005, kPress, "nine values and a free submit: a guess is right one time in nine"},
    {1007, kStroke, "the arrow dragged far enough to the left"},
    {1009, kStroke, "two of three pots put together are the right pair one time in three"},
    {1010, kTouch, "one tap on the tail; a wrong tap costs nothing"},
    {1012, kTouch, "one tap on the tree, the only thing that answers"},
    {1013, kPress, "a drag that moves the picture bares the switch; one tap presses it"},
    {1020, kTouch, "one tap on the bulb, the only thing that answers"},
    {1021, kStroke, "one of three things carried onto the robot is the bucket"},
    {1025, kShake, "any shake"},
    {1027, kStroke, "a quick stroke to the left"},
    {1028, kPress, "the start value is the answer: OK at once passes"},
    {1033, kShake | kTilt, "a light shake (0.3 g), which tipping the phone gives too"},
    {1034, kStroke, "the sun dropped anywhere low enough"},
    {1037, kPress, "a tap on the countdown, then a tap on the car"},
    {1042, kStroke, "one of three eggs carried out of the snow is the real one"},
    {1044, kShake, "any shake, then a tap on the box"},
    {1046, kShake, "any shake"},
    {1049, kStroke, "the first drag step on the giraffe's head"},
    {1050, kShake, "any shake, then a tap on the house"},
    {1052, kTouch, "a finger anywhere on the chick's track catches it"},
    {1056, kTouch, "two touches on the same one of two bottles (dragging a bottle taps it)"},
    {1057, kStroke, "a release within 5 degrees of a diagonal: one turn in nine"},
    {1060, kStroke, "the puppy moved roughly under the biscuit, then a tap anywhere drops it"},
    {1061, kTilt, "tipping the phone spills the balls, and the level keeps the last two"},
    {1065, kShake, "any shake"},
    {1074, kStroke, "a drag moves the stone off the hose, one tap turns the tap"},
    {1075, kStroke, "a quick stroke to the left"},
    {1077, kShake, "any shake, then OK at once: the start value is the answer"},
    {1078, kAnyAct, "two seconds from the start without a touch pass: doing nothing passes"},
    {1079, kAnyAct, "fifteen seconds without a touch pass: doing nothing passes"},
};
// clang-format on

constexpr int kSeconds = 60;
constexpr std::uint32_t kSeeds[] = {22, 2201, 220101};

const Guessable* guessable(int id) {
  for (const Guessable& g : kGuessable)
    if (g.id == id) return &g;
  return nullptr;
}

class RandomInputTest : public LevelFixture, public testing::WithParamInterface<int> {};

TEST_P(RandomInputTest, AMinuteOfRandomInputDoesNotSolveTheLevel) {
  int id = GetParam();
  unsigned acts = kAnyAct;
  if (const Guessable* g = guessable(id)) acts &= ~g->answer;
  if (acts == 0) GTEST_SKIP() << id << ": " << guessable(id)->why;
  for (std::uint32_t seed : kSeeds) {
    actor.accel({0, -1, 0});
    ASSERT_NE(load(id), nullptr);
    RandomPlayer player(actor, stage_->area()->worldBounds(), seed, acts);
    std::deque<std::string> last;  // what led up to a pass, for the report
    int start = actor.frameCount();
    while (successes() == 0 && actor.frameCount() - start < kSeconds * 60) {
      last.push_back(player.act());
      if (last.size() > 4) last.pop_front();
    }
    // A pass that follows its act later (an animation, a delayed call) still counts.
    if (successes() == 0) actor.wait(2);
    std::string story;
    for (const std::string& s : last) story += "\n  " + s;
    EXPECT_EQ(successes(), 0) << "seed " << seed << " solved " << id << " after "
                              << actor.frameCount() - start << " frames; last acts:" << story;
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, RandomInputTest, testing::ValuesIn(catalogueLevelIds()),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

TEST(RandomInputGuessable, EveryListedLevelIsInTheCatalogue) {
  std::vector<int> ids = catalogueLevelIds();
  for (const Guessable& g : kGuessable)
    EXPECT_NE(std::find(ids.begin(), ids.end(), g.id), ids.end()) << g.id;
}

}  // namespace
}  // namespace leveltest
