// Solvers of the steering levels: they watch the piece on the screen and press the direction
// buttons until it covers its target, or tilt the phone through the motion sensor.
#include <algorithm>
#include <cmath>
#include <string>

#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"
#include "velmora/Math.h"

namespace {

using autoplay::Actor;
using autoplay::LevelActor;

/// How far the piece is from the target along one axis, in level-area layout units.
float offsetAlong(LevelActor& gk, const std::string& piece, const std::string& target, bool x) {
  vm::Vec2 p = gk.point(piece);
  vm::Vec2 t = gk.point(target);
  // The level area is laid out 750 units wide.
  float unitsPerPixel = 750.0f / gk.rect("@GK" + std::to_string(gk.levelId)).w;
  return (x ? p.x - t.x : p.y - t.y) * unitsPerPixel;
}

/// Brings the piece within `close` units of the target along one axis: a far piece is walked
/// by holding the button (released as soon as it comes close), the last steps are taps.
void steerAxis(LevelActor& gk, const std::string& piece, const std::string& target, bool x,
               const std::string& towardsLess, const std::string& towardsMore, float close) {
  for (int tries = 0; tries < 200; ++tries) {
    float d = offsetAlong(gk, piece, target, x);
    if (std::fabs(d) < close) return;
    const std::string& button = d > 0 ? towardsLess : towardsMore;
    if (std::fabs(d) < 4 * close) {
      gk.tap(button);
      continue;
    }
    gk.press(button);
    gk.actor.waitUntil([&] { return std::fabs(offsetAlong(gk, piece, target, x)) < 2 * close; },
                       20);
    gk.actor.release();
  }
  throw autoplay::SolverError(gk.target(piece) + " never reaches " + gk.target(target));
}

/// Turns the phone in the screen's plane, a few degrees a frame from upright (0 degrees) over
/// its right edge, until it has turned `degrees`, and holds it there.
void turnTo(Actor& actor, float degrees) {
  constexpr float kStep = 3, kRad = 3.14159265f / 180;
  for (float turned = 0; turned < degrees + kStep; turned += kStep) {
    float at = std::min(turned, degrees);
    actor.accel({std::sin(at * kRad), -std::cos(at * kRad), 0});
    actor.frames(1);
  }
}

}  // namespace

// Down, left, right and up walk the mouse to the cheese.
AUTOPLAY_SOLVER(1022) {
  LevelActor gk(actor, 1022);
  steerAxis(gk, "img_shu", "img_nai", true, "btnAry[1]", "btnAry[2]", 10);
  steerAxis(gk, "img_shu", "img_nai", false, "btnAry[0]", "btnAry[3]", 10);
}

// The hourglass runs again upside down: turn the phone over until the sand is through, then
// stand it up again.
AUTOPLAY_SOLVER(1041) {
  LevelActor gk(actor, 1041);
  actor.accel({0, 1, 0});
  bool drained = actor.waitUntil([&] { return !gk.visible("tran_yan"); }, 5);
  actor.accel({0, -1, 0});
  if (!drained) throw autoplay::SolverError("the sand of 1041 never ran through");
}

// The sign keeps hanging downwards: turn the phone over, hold it so, and the 6 stays upside
// down, a 9.
AUTOPLAY_SOLVER(1051) {
  LevelActor gk(actor, 1051);
  constexpr float kUpsideDown = 180;
  turnTo(actor, kUpsideDown);
  bool solved = actor.waitUntil([&] { return gk.visible("img_cuo"); }, 1);
  actor.accel({0, -1, 0});
  if (!solved) throw autoplay::SolverError("holding the phone upside down never solved 1051");
}
