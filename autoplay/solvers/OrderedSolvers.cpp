// Solvers of the ordered multi-tap levels: each finds the things to tap by what they show (the
// number in a bubble, the words on a card, the picture of a stage), taps them in the order a
// player works out and presses OK.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"

namespace {

using autoplay::LevelActor;

/// The tappable things of the level on the screen (their fields), with what their labels read.
std::vector<std::pair<std::string, std::string>> labelled(LevelActor& gk) {
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0;; ++i) {
    std::string button = "btnAry[" + std::to_string(i) + "]";
    if (!gk.tryFind(button)) break;
    if (gk.visible(button)) out.emplace_back(button, gk.text(button));
  }
  return out;
}

/// Taps the cards whose words read `steps`, in that order, and presses OK.
void tapCardsAndSubmit(LevelActor& gk, const std::vector<std::string>& steps) {
  auto cards = labelled(gk);
  for (const std::string& step : steps) {
    auto card =
        std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c.second == step; });
    if (card == cards.end()) throw autoplay::SolverError("no card on the screen reads " + step);
    gk.tap(card->first);
  }
  gk.tap("btn_ok");
}

}  // namespace

// The numbers in the bubbles, smallest first, whatever the size of the bubble.
AUTOPLAY_SOLVER(1015) {
  LevelActor gk(actor, 1015);
  auto bubbles = labelled(gk);
  if (bubbles.size() != 7) throw autoplay::SolverError("1015 does not show seven bubbles");
  std::stable_sort(bubbles.begin(), bubbles.end(), [](const auto& a, const auto& b) {
    return std::stol(a.second) < std::stol(b.second);
  });
  for (const auto& bubble : bubbles) gk.tap(bubble.first);
  gk.tap("btn_ok");
}

// Eggs, tadpole, hind legs, front legs, frog.
AUTOPLAY_SOLVER(1062) {
  LevelActor gk(actor, 1062);
  for (const char* stage : {"@Eggs", "@Tadpole", "@TadpoleLegs", "@Froglet", "@Frog"})
    gk.tap(stage);
  gk.tap("btn_ok");
}

// The old joke: three steps.
AUTOPLAY_SOLVER(1063) {
  LevelActor gk(actor, 1063);
  tapCardsAndSubmit(gk, {"打开冰箱门", "把大象放进去", "关上冰箱门"});
}

// The elephant is still in the fridge: four steps.
AUTOPLAY_SOLVER(1080) {
  LevelActor gk(actor, 1080);
  tapCardsAndSubmit(gk, {"打开冰箱门", "把大象拿出来", "把长颈鹿放进去", "关上冰箱门"});
}
