// Solvers of the sweep and chase levels: each keeps the finger down and moves it over what the
// screen shows (the seedlings, the dirty cups, a way round the wolves), frame by frame.
#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/Actor.h"
#include "autoplay/Solver.h"
#include "velmora/Math.h"

namespace {

// Moves the pressed finger from `from` to `to` in even steps over `seconds`.
void glide(autoplay::Actor& actor, vm::Vec2 from, vm::Vec2 to, float seconds) {
  int steps = seconds > 0 ? static_cast<int>(seconds / autoplay::Actor::kFrame) : 1;
  if (steps < 1) steps = 1;
  for (int k = 1; k <= steps; ++k) actor.move(from + (to - from) * (float(k) / float(steps)));
}

// The on-screen centres of "field:<list>[0]", "[1]", … for as many entries as there are.
std::vector<vm::Vec2> centres(const autoplay::Actor& actor, const std::string& list) {
  std::vector<vm::Vec2> points;
  for (int i = 0;; ++i) {
    std::string target = list + "[" + std::to_string(i) + "]";
    if (!actor.tryFind(target)) break;
    points.push_back(actor.point(target));
  }
  return points;
}

}  // namespace

// Nine pots on the shelves and a tenth seedling under the can: lift the can and carry its
// spout over every seedling.
AUTOPLAY_SOLVER(1048) {
  std::vector<vm::Vec2> seedlings = centres(actor, "field:GK1048.imgAry");
  vm::Vec2 at = actor.point("@img_hu");
  actor.press(at);
  for (vm::Vec2 seedling : seedlings) {
    glide(actor, at, seedling, 0.15f);
    at = seedling;
  }
  actor.release();
}

// Dirty cups on the counter: rub back and forth across all of them until they shine.
AUTOPLAY_SOLVER(1038) {
  std::vector<vm::Vec2> cups = centres(actor, "field:GK1038.imgAry");
  if (cups.empty()) throw autoplay::SolverError("no cups on the screen");
  float left = cups.front().x, right = cups.front().x, low = cups.front().y, high = cups.front().y;
  for (vm::Vec2 c : cups) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    low = std::min(low, c.y);
    high = std::max(high, c.y);
  }
  float reach = actor.rect("field:GK1038.imgAry[0]").w / 2;
  vm::Vec2 a{left - reach, low - reach / 2}, b{right + reach, high + reach / 2};
  actor.press(a);
  for (int stroke = 0; stroke < 12 && !actor.visible("field:GK1038.img_cuo"); ++stroke) {
    glide(actor, stroke % 2 ? b : a, stroke % 2 ? a : b, 0.15f);
  }
  actor.release();
}
