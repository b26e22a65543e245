// Solvers of the swipe, hold and turn levels: each uses the finger the way the picture asks
// (a flick, a steady press, a turn), timing by the clock of the frames it runs and watching the
// screen for the result.
#include "autoplay/Actor.h"
#include "autoplay/Solver.h"
#include "velmora/Math.h"

namespace {

// Waits for a target to show on the screen (the level's tick); false when it never does.
bool waitForShown(autoplay::Actor& actor, const char* target, float seconds) {
  return actor.waitUntil([&] { return actor.visible(target); }, seconds);
}

}  // namespace

// The fallen egg hatches in the warmth of a hand: hold it until the chick is out.
AUTOPLAY_SOLVER(1059) {
  actor.hold(actor.point("field:GK1059.w1"), 2.3f);
  waitForShown(actor, "field:GK1059.img_cuo", 3);
}

// Red light: hold the duckling back and do not let go until the light is green.
AUTOPLAY_SOLVER(1078) {
  actor.press(actor.point("@img_duck"));
  waitForShown(actor, "field:GK1078.img_cuo", 3);
  actor.release();
}
