// Solvers of the ordered multi-tap levels: each finds the things to tap by what they show (the
// number in a bubble, the words on a card, the picture of a stage), taps them in the order a
// player works out and presses OK.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/Actor.h"
#include "autoplay/Solver.h"
#include "velmora/Node.h"
#include "velmora/Text.h"

namespace {

using autoplay::Actor;

std::string field(int level, const std::string& name) {
  return "field:GK" + std::to_string(level) + "." + name;
}

/// The tappable things of the level that are on the screen, with what their labels read.
std::vector<std::pair<std::string, std::string>> labelled(Actor& actor, int level) {
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0;; ++i) {
    std::string target = field(level, "btnAry[" + std::to_string(i) + "]");
    vm::Node* node = actor.tryFind(target);
    if (!node) break;
    if (!actor.visible(target)) continue;
    std::vector<vm::Text*> texts;
    node->getComponentsInChildren(texts);
    out.emplace_back(target, texts.empty() ? std::string() : texts.front()->text);
  }
  return out;
}

/// Taps the card whose words read `label`.
void tapCard(Actor& actor, int level, const std::string& label) {
  for (const auto& [target, text] : labelled(actor, level)) {
    if (text != label) continue;
    actor.tap(target);
    return;
  }
  throw autoplay::SolverError("no card on the screen reads " + label);
}

void tapCardsAndSubmit(Actor& actor, int level, const std::vector<std::string>& steps) {
  for (const std::string& step : steps) tapCard(actor, level, step);
  actor.tap(field(level, "btn_ok"));
}

}  // namespace

// The numbers in the bubbles, smallest first, whatever the size of the bubble.
AUTOPLAY_SOLVER(1015) {
  auto bubbles = labelled(actor, 1015);
  if (bubbles.size() != 7) throw autoplay::SolverError("1015 does not show seven bubbles");
  std::stable_sort(bubbles.begin(), bubbles.end(), [](const auto& a, const auto& b) {
    return std::stol(a.second) < std::stol(b.second);
  });
  for (const auto& bubble : bubbles) actor.tap(bubble.first);
  actor.tap(field(1015, "btn_ok"));
}

// Eggs, tadpole, hind legs, front legs, frog.
AUTOPLAY_SOLVER(1062) {
  for (const char* stage : {"@Eggs", "@Tadpole", "@TadpoleLegs", "@Froglet", "@Frog"})
    actor.tap(stage);
  actor.tap(field(1062, "btn_ok"));
}

// The old joke: three steps.
AUTOPLAY_SOLVER(1063) {
  tapCardsAndSubmit(actor, 1063, {"打开冰箱门", "把大象放进去", "关上冰箱门"});
}

// The elephant is still in the fridge: four steps.
AUTOPLAY_SOLVER(1080) {
  tapCardsAndSubmit(actor, 1080, {"打开冰箱门", "把大象拿出来", "把长颈鹿放进去", "关上冰箱门"});
}
