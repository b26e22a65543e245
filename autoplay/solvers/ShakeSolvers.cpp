// Solvers of the shake levels: nothing on the screen answers the finger, so each holds the
// phone upright, gives it one jolt, and taps what the shake uncovered where there is something.
#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"

using autoplay::Actor;
using autoplay::LevelActor;

namespace {

// Upright for a moment (a steady reading is never a shake), then one jolt.
void shakeOnce(Actor& actor) {
  actor.accel({0, -1, 0});
  actor.frames(2);
  actor.shake();
  actor.frames(2);
}

}  // namespace

// The dice cannot be turned by hand: roll them by shaking the phone.
AUTOPLAY_SOLVER(1025) { shakeOnce(actor); }

// Bread does not tempt the pigeon: set the swing going with a shake and let it fly off.
AUTOPLAY_SOLVER(1033) {
  LevelActor gk(actor, 1033);
  shakeOnce(actor);
  actor.waitUntil([&] { return !gk.visible("img_gz"); }, 2);
}

// The paw prints end at the box, but tapping it does nothing while the kitten sleeps: shake,
// then tap the kitten that peeps out.
AUTOPLAY_SOLVER(1044) {
  LevelActor gk(actor, 1044);
  shakeOnce(actor);
  gk.tap("img_hz");
}

// Pushing the tortoise does nothing: a shake rolls it back onto its feet.
AUTOPLAY_SOLVER(1046) { shakeOnce(actor); }

// The block house has no door: shake it down, then tap the heap where the star lies.
AUTOPLAY_SOLVER(1050) {
  LevelActor gk(actor, 1050);
  shakeOnce(actor);
  gk.tap("btn_fz");
}
