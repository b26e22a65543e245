// Solvers of the sweep and chase levels: each keeps the finger down and moves it over what the
// screen shows (the seedlings, the dirty cups, a way round the wolves), frame by frame.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "autoplay/Actor.h"
#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"
#include "velmora/Math.h"
#include "velmora/Node.h"

using autoplay::LevelActor;

namespace {

// Moves the pressed finger from `from` to `to` in even steps over `seconds`.
void glide(autoplay::Actor& actor, vm::Vec2 from, vm::Vec2 to, float seconds) {
  int steps = seconds > 0 ? static_cast<int>(seconds / autoplay::Actor::kFrame) : 1;
  if (steps < 1) steps = 1;
  for (int k = 1; k <= steps; ++k) actor.move(from + (to - from) * (float(k) / float(steps)));
}

// The on-screen centres of the level's list field `list`: "<list>[0]", "[1]", … for as many
// entries as there are.
std::vector<vm::Vec2> centres(const LevelActor& gk, const std::string& list) {
  std::vector<vm::Vec2> points;
  for (int i = 0;; ++i) {
    std::string name = list + "[" + std::to_string(i) + "]";
    if (!gk.tryFind(name)) break;
    points.push_back(gk.point(name));
  }
  return points;
}

}  // namespace

// Nine pots on the shelves and a tenth seedling under the can: lift the can and carry its
// spout over every seedling.
AUTOPLAY_SOLVER(1048) {
  LevelActor gk(actor, 1048);
  std::vector<vm::Vec2> seedlings = centres(gk, "imgAry");
  vm::Vec2 at = actor.point("@img_hu");
  actor.press(at);
  for (vm::Vec2 seedling : seedlings) {
    glide(actor, at, seedling, 0.15f);
    at = seedling;
  }
  actor.release();
}

// Dirty cups on the counter: the finger is the cloth. Scrub each spot of dirt on each cup with
// short strokes until it is gone.
AUTOPLAY_SOLVER(1038) {
  LevelActor gk(actor, 1038);
  std::vector<vm::Node*> spots;
  for (int i = 0; gk.tryFind("imgAry[" + std::to_string(i) + "]"); ++i)
    if (vm::Node* dirt = gk.find("imgAry[" + std::to_string(i) + "]")->find("Dirt"))
      for (const auto& spot : dirt->children()) spots.push_back(spot.get());
  if (spots.empty()) throw autoplay::SolverError("no dirt on the cups of 1038");
  for (vm::Node* spot : spots) {
    vm::Rect r = spot->worldBounds();
    vm::Vec2 c = r.center(), side{r.w * 0.4f, 0};
    actor.press(c);
    for (int stroke = 0; stroke < 8; ++stroke)
      glide(actor, stroke % 2 ? c + side : c - side, stroke % 2 ? c - side : c + side, 0.05f);
    actor.release();
  }
  if (!gk.visible("img_cuo")) throw autoplay::SolverError("the cups of 1038 are not clean yet");
}

namespace {

// How close a path from `a` over `via` to `b` comes to the wolves, in the catch-box metric:
// the smallest, over points along the path and wolves, of how far the point is outside the
// wolf's ±catch box (negative inside it).
float clearance(vm::Vec2 a, vm::Vec2 via, vm::Vec2 b, const std::vector<vm::Vec2>& wolves,
                vm::Vec2 catchBox) {
  float worst = 1e9f;
  const int samples = 40;
  for (int leg = 0; leg < 2; ++leg) {
    vm::Vec2 from = leg ? via : a, to = leg ? b : via;
    for (int k = 0; k <= samples; ++k) {
      vm::Vec2 p = from + (to - from) * (float(k) / samples);
      for (vm::Vec2 w : wolves) {
        vm::Vec2 d{std::fabs(p.x - w.x) - catchBox.x, std::fabs(p.y - w.y) - catchBox.y};
        worst = std::min(worst, std::max(d.x, d.y));
      }
    }
  }
  return worst;
}

}  // namespace

// The wolves wait until the lamb moves: pick the way to the bus that keeps farthest from all
// of them (straight, or by one turning point inside the field) and run it quickly.
AUTOPLAY_SOLVER(1032) {
  LevelActor gk(actor, 1032);
  float scale = gk.rect("@GK1032").w / 750;
  vm::Vec2 centre = gk.point("@GK1032");
  vm::Vec2 lamb = gk.point("img_role");
  vm::Vec2 bus = gk.point("img_che");
  std::vector<vm::Vec2> wolves = centres(gk, "guaiAry");
  vm::Vec2 catchBox = vm::Vec2{60, 95} * scale;
  vm::Vec2 best = bus;
  float bestClear = clearance(lamb, bus, bus, wolves, catchBox);
  for (int i = 0; i <= 6; ++i) {
    for (int j = 0; j <= 8; ++j) {
      vm::Vec2 via = centre + vm::Vec2{-300 + 100.0f * i, -400 + 100.0f * j} * scale;
      float clear = clearance(lamb, via, bus, wolves, catchBox);
      if (clear > bestClear) {
        bestClear = clear;
        best = via;
      }
    }
  }
  actor.press(lamb);
  glide(actor, lamb, best, 0.35f);
  glide(actor, best, bus, 0.35f);
  actor.release();
}
