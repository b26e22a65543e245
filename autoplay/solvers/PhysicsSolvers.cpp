// Solvers of the physics and contact levels: they move what a player sees can move, tilt or
// shake the phone, and wait for what falls to land. Points come from the screen (nodes' rects),
// never from level state.
#include <string>

#include "autoplay/Actor.h"
#include "autoplay/Solver.h"

namespace {

using autoplay::Actor;

}  // namespace

// The vase teeters right above the thief: shake it down onto his head.
AUTOPLAY_SOLVER(1065) {
  actor.accel({0, -1, 0});
  actor.frames(2);
  actor.shake();
  actor.waitUntil([&] { return !actor.visible("field:GK1065.img_ping"); }, 3);
}
