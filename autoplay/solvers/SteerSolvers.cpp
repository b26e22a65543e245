// Solvers of the steering levels: they watch the piece on the screen and press the direction
// buttons until it covers its target, or tilt the phone through the motion sensor.
#include <cmath>
#include <functional>
#include <string>

#include "autoplay/Actor.h"
#include "autoplay/Solver.h"
#include "velmora/Math.h"

namespace {

using autoplay::Actor;

/// Layout units per screen pixel of the level area (templates are laid out 750 wide).
float unitsPerPixel(Actor& actor) { return 750.0f / actor.screen().x; }

/// How far the piece is from the target, in layout units, along one axis.
float offsetAlong(Actor& actor, const std::string& piece, const std::string& target, bool x) {
  vm::Vec2 p = actor.point(piece);
  vm::Vec2 t = actor.point(target);
  return (x ? p.x - t.x : p.y - t.y) * unitsPerPixel(actor);
}

/// Brings the piece within `close` units of the target along one axis: a far piece is walked
/// by holding the button (released as soon as it comes close), the last steps are taps.
void steerAxis(Actor& actor, const std::string& piece, const std::string& target, bool x,
               const std::string& towardsLess, const std::string& towardsMore, float close) {
  for (int tries = 0; tries < 200; ++tries) {
    float d = offsetAlong(actor, piece, target, x);
    if (std::fabs(d) < close) return;
    const std::string& button = d > 0 ? towardsLess : towardsMore;
    if (std::fabs(d) < 4 * close) {
      actor.tap(button);
      continue;
    }
    actor.press(button);
    actor.waitUntil([&] { return std::fabs(offsetAlong(actor, piece, target, x)) < 2 * close; },
                    20);
    actor.release();
  }
  throw autoplay::SolverError(piece + " never reaches " + target);
}

/// Turns the phone in the screen's plane, a few degrees a frame from upright (0 degrees) over
/// its right edge, until `done()` holds or it has turned `maxDegrees`; then stands it up again.
bool turnUntil(Actor& actor, const std::function<bool()>& done, float maxDegrees) {
  constexpr float kStep = 3, kRad = 3.14159265f / 180;
  bool held = false;
  for (float turned = 0; turned <= maxDegrees && !held; turned += kStep) {
    actor.accel({std::sin(turned * kRad), -std::cos(turned * kRad), 0});
    actor.frames(1);
    held = done();
  }
  actor.accel({0, -1, 0});
  return held;
}

}  // namespace

// Down, left, right and up walk the mouse to the cheese.
AUTOPLAY_SOLVER(1022) {
  const std::string mouse = "field:GK1022.img_shu", cheese = "field:GK1022.img_nai";
  const std::string down = "field:GK1022.btnAry[0]", left = "field:GK1022.btnAry[1]";
  const std::string right = "field:GK1022.btnAry[2]", up = "field:GK1022.btnAry[3]";
  steerAxis(actor, mouse, cheese, true, left, right, 10);
  steerAxis(actor, mouse, cheese, false, down, up, 10);
}

// The hourglass runs again upside down: turn the phone over until the sand is through, then
// stand it up again.
AUTOPLAY_SOLVER(1041) {
  actor.accel({0, 1, 0});
  bool drained = actor.waitUntil([&] { return !actor.visible("field:GK1041.tran_yan"); }, 5);
  actor.accel({0, -1, 0});
  if (!drained) throw autoplay::SolverError("the sand of 1041 never ran through");
}

// The sign keeps hanging downwards: turn the phone over and the 6 stays upside down, a 9.
AUTOPLAY_SOLVER(1051) {
  if (!turnUntil(
          actor, [&] { return actor.visible("field:GK1051.img_cuo"); }, 200))
    throw autoplay::SolverError("turning the phone over never solved 1051");
}
