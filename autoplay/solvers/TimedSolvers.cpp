// Solvers of the timed and moving-object levels: they watch what moves on the screen and act
// when it is where they want it.
#include <map>
#include <string>

#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"
#include "velmora/Node.h"

namespace {

using autoplay::LevelActor;

/// Screen pixels of `units` layout units of the level area (laid out 750 units wide).
float pixels(LevelActor& gk, float units) {
  return units * gk.rect("@GK" + std::to_string(gk.levelId)).w / 750.0f;
}

/// The cows on the screen: their on-screen bounds, by node.
std::map<const vm::Node*, vm::Rect> cowsOnScreen(vm::Node* container) {
  std::map<const vm::Node*, vm::Rect> out;
  for (const auto& child : container->children())
    if (child->activeInHierarchy()) out[child.get()] = child->worldBounds();
  return out;
}

}  // namespace

// Tap only the cows that fall, each where it is now and where no other cow covers it; a rising
// cow caught would put one back on the count.
AUTOPLAY_SOLVER(1011) {
  LevelActor gk(actor, 1011);
  vm::Node* container = gk.find("ctn");
  const std::string tick = "path:" + gk.find("txt_num")->path() + "/Image";
  vm::Rect sky = gk.rect("@Sky");
  float margin = pixels(gk, 60);
  auto seen = cowsOnScreen(container);
  for (int frame = 0; frame < 60 * 40 && !gk.visible(tick); ++frame) {
    actor.frames(1);
    auto now = cowsOnScreen(container);
    for (const auto& [cow, bounds] : now) {
      auto before = seen.find(cow);
      vm::Vec2 c = bounds.center();
      bool falling = before != seen.end() && c.y < before->second.center().y;
      bool clear = c.y > sky.y + margin && c.y < sky.y + sky.h - margin;
      for (const auto& [other, otherBounds] : now)
        if (other != cow && otherBounds.contains(c)) clear = false;
      if (!falling || !clear) continue;
      actor.tap(c);
      now = cowsOnScreen(container);
      break;
    }
    seen = now;
  }
  if (!gk.visible(tick)) throw autoplay::SolverError("1011 was not solved in 40 s of cows");
}

// The bridge is broken in the middle: start the car, hold the broken stretch up from just
// before the car reaches it until the car is past it.
AUTOPLAY_SOLVER(1031) {
  LevelActor gk(actor, 1031);
  gk.tap("btn_che");
  vm::Rect gap = gk.rect("@Prop");
  float margin = pixels(gk, 30);
  auto carX = [&] { return gk.point("btn_che").x; };
  if (!actor.waitUntil([&] { return carX() >= gap.x - margin; }, 2))
    throw autoplay::SolverError("the car of 1031 did not start");
  gk.press("@Prop");
  actor.waitUntil([&] { return carX() > gap.x + gap.w + margin; }, 4);
  actor.release();
  // On the far bank the car comes to a stop.
  float last = carX();
  bool stopped = actor.waitUntil(
      [&] {
        float now = carX();
        bool still = now == last;
        last = now;
        return still;
      },
      2);
  if (!stopped || last <= gap.x + gap.w)
    throw autoplay::SolverError("the car of 1031 never reached the far bank");
}

// Three seconds are too few for the car: break the countdown first, then send the car.
AUTOPLAY_SOLVER(1037) {
  LevelActor gk(actor, 1037);
  const std::string digits = "path:" + gk.find("btn_time")->path() + "/Text";
  gk.tap("btn_time");
  if (gk.visible(digits)) throw autoplay::SolverError("the countdown of 1037 did not break");
  gk.tap("img_che");
  if (!actor.waitUntil([&] { return gk.visible("img_cuo"); }, 7))
    throw autoplay::SolverError("the car of 1037 never arrived");
}

// Chasing the chick is hard: put one finger on its track in the middle of the yard and wait
// for it to run into the net.
AUTOPLAY_SOLVER(1052) {
  LevelActor gk(actor, 1052);
  vm::Rect yard = gk.rect("@GK1052");
  vm::Vec2 ahead{yard.x + yard.w / 2, gk.rect("tran_role").center().y};
  actor.press(ahead);
  actor.waitUntil([&] { return gk.visible("tran_role2"); }, 7);
  actor.release();
  if (!gk.visible("tran_role2"))
    throw autoplay::SolverError("the chick of 1052 never ran into the net");
}
