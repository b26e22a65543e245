// Solvers of the timed and moving-object levels: they watch what moves on the screen and act
// when it is where they want it.
#include <map>
#include <string>
#include <vector>

#include "autoplay/Actor.h"
#include "autoplay/Solver.h"
#include "velmora/Node.h"

namespace {

using autoplay::Actor;

/// Pixels of `units` layout units of the level area (templates are laid out 750 wide).
float pixels(Actor& actor, float units) { return units * actor.screen().x / 750.0f; }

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
  vm::Node* container = actor.find("field:GK1011.ctn");
  const std::string tick = "path:" + actor.find("field:GK1011.txt_num")->path() + "/Image";
  vm::Rect sky = actor.rect("@Sky");
  float margin = pixels(actor, 60);
  auto seen = cowsOnScreen(container);
  for (int frame = 0; frame < 60 * 40 && !actor.visible(tick); ++frame) {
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
  if (!actor.visible(tick)) throw autoplay::SolverError("1011 was not solved in 40 s of cows");
}

// The bridge is broken in the middle: start the car, hold the broken stretch up from just
// before the car reaches it until the car is past it.
AUTOPLAY_SOLVER(1031) {
  const std::string car = "field:GK1031.btn_che", mark = "field:GK1031.img_cuo";
  actor.tap(car);
  vm::Rect gap = actor.rect("@Prop");
  float margin = pixels(actor, 30);
  if (!actor.waitUntil([&] { return actor.point(car).x >= gap.x - margin; }, 2))
    throw autoplay::SolverError("the car of 1031 did not start");
  actor.press("@Prop");
  actor.waitUntil([&] { return actor.point(car).x > gap.x + gap.w + margin; }, 4);
  actor.release();
  if (!actor.waitUntil([&] { return actor.visible(mark) && actor.point(car).x > gap.x + gap.w; },
                       2))
    throw autoplay::SolverError("the car of 1031 never reached the far bank");
}

// Three seconds are too few for the car: break the countdown first, then send the car.
AUTOPLAY_SOLVER(1037) {
  const std::string digits = "path:" + actor.find("field:GK1037.btn_time")->path() + "/Text";
  actor.tap("field:GK1037.btn_time");
  if (actor.visible(digits)) throw autoplay::SolverError("the countdown of 1037 did not break");
  actor.tap("field:GK1037.img_che");
  if (!actor.waitUntil([&] { return actor.visible("field:GK1037.img_cuo"); }, 7))
    throw autoplay::SolverError("the car of 1037 never arrived");
}

// Put one finger on the running chick where it is now, once it is well inside the yard.
AUTOPLAY_SOLVER(1052) {
  const std::string chick = "field:GK1052.tran_role", caught = "field:GK1052.tran_role2";
  float inset = pixels(actor, 120);
  auto inside = [&] {
    vm::Vec2 p = actor.rect(chick).center();
    return p.x > inset && p.x < actor.screen().x - inset;
  };
  if (!actor.waitUntil(inside, 7)) throw autoplay::SolverError("the chick of 1052 never came by");
  actor.press(actor.point(chick));
  actor.waitUntil([&] { return actor.visible(caught); }, 0.5f);
  actor.release();
  if (!actor.visible(caught)) throw autoplay::SolverError("the net missed the chick of 1052");
}
