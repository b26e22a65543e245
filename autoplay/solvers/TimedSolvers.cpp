// Solvers of the timed and moving-object levels: they watch what moves on the screen and act
// when it is where they want it.
#include <string>

#include "autoplay/Actor.h"
#include "autoplay/Solver.h"
#include "velmora/Node.h"

namespace {

using autoplay::Actor;

}  // namespace

// Three seconds are too few for the car: break the countdown first, then send the car.
AUTOPLAY_SOLVER(1037) {
  const std::string digits = "path:" + actor.find("field:GK1037.btn_time")->path() + "/Text";
  actor.tap("field:GK1037.btn_time");
  if (actor.visible(digits)) throw autoplay::SolverError("the countdown of 1037 did not break");
  actor.tap("field:GK1037.img_che");
  if (!actor.waitUntil([&] { return actor.visible("field:GK1037.img_cuo"); }, 7))
    throw autoplay::SolverError("the car of 1037 never arrived");
}
