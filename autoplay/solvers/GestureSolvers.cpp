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

// A quick flick to the left across the level shown as `level` ("@GK<id>"): 0.2 s from its
// right edge to its left edge. The page turns for more than 300 raw pixels, so the flick spans
// nine tenths of the level's width to reach that on narrow screens too.
void flickLeft(autoplay::Actor& actor, const char* level) {
  vm::Vec2 from = actor.pointIn(level, {0.95f, 0.45f});
  vm::Vec2 to = actor.pointIn(level, {0.05f, 0.45f});
  actor.drag(from, to, 0.2f);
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

// A tail pokes in at the right edge: the room goes on. Flick it over and tap the cat.
AUTOPLAY_SOLVER(1027) {
  flickLeft(actor, "@GK1027");
  actor.wait(0.4f);
  actor.tap("field:GK1027.btn_succ");
}

// "To be continued" with a curled corner: turn the page with a flick and read the ending.
AUTOPLAY_SOLVER(1075) {
  flickLeft(actor, "@GK1075");
  waitForShown(actor, "field:GK1075.btn_succ", 1);
}

// A diamond is a square standing on a corner: dragging the square up turns it; 45 pixels up
// is an eighth of a turn.
AUTOPLAY_SOLVER(1057) {
  vm::Vec2 centre = actor.point("field:GK1057.tran_jia");
  actor.drag(centre, centre + vm::Vec2{0, 45}, 0.5f);
}

// Waiting for the candle takes fifteen seconds; a touch on it burns it down at once.
AUTOPLAY_SOLVER(1079) {
  actor.tap("field:GK1079.img_body");
  waitForShown(actor, "field:GK1079.img_cuo", 3);
}
