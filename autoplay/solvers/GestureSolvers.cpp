// Solvers of the swipe, hold and turn levels: each uses the finger the way the picture asks
// (a flick, a steady press, a turn), timing by the clock of the frames it runs and watching the
// screen for the result.
#include <string>

#include "autoplay/Actor.h"
#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"
#include "velmora/Math.h"

using autoplay::LevelActor;

namespace {

// Waits for one of the level's nodes to show on the screen (its tick); false when it never
// does.
bool waitForShown(LevelActor& gk, const std::string& name, float seconds) {
  return gk.actor.waitUntil([&] { return gk.visible(name); }, seconds);
}

// A quick flick to the left across the level: 0.2 s from its right edge to its left edge. The
// page turns for more than 300 raw pixels, so the flick spans nine tenths of the level's width
// to reach that on narrow screens too.
void flickLeft(LevelActor& gk) {
  std::string level = "@GK" + std::to_string(gk.levelId);
  vm::Vec2 from = gk.pointIn(level, {0.95f, 0.45f});
  vm::Vec2 to = gk.pointIn(level, {0.05f, 0.45f});
  gk.actor.drag(from, to, 0.2f);
}

}  // namespace

// The kite string runs off the right edge: the sky goes on. Flick it over and tap the kite.
AUTOPLAY_SOLVER(1027) {
  LevelActor gk(actor, 1027);
  flickLeft(gk);
  actor.wait(0.4f);
  gk.tap("btn_succ");
}

// A diamond is a square standing on a corner: dragging the square up turns it; 45 pixels up
// is an eighth of a turn.
AUTOPLAY_SOLVER(1057) {
  LevelActor gk(actor, 1057);
  vm::Vec2 centre = gk.point("tran_jia");
  actor.drag(centre, centre + vm::Vec2{0, 45}, 0.5f);
}

// A fuse does not catch at a touch: carry the incense stick to the end of the fuse (low on the
// rocket's right) and keep it pressed there until the firework bursts.
AUTOPLAY_SOLVER(1059) {
  LevelActor gk(actor, 1059);
  vm::Vec2 stick = gk.point("@img_xiang");
  vm::Vec2 fuse = gk.pointIn("w1", {0.8f, 0.08f});
  actor.press(stick);
  for (int k = 1; k <= 15; ++k) actor.move(vm::Vec2::lerp(stick, fuse, k / 15.0f));
  waitForShown(gk, "img_cuo", 5);
  actor.release();
}

// "To be continued" with a curled corner: turn the page with a flick and read the ending.
AUTOPLAY_SOLVER(1075) {
  LevelActor gk(actor, 1075);
  flickLeft(gk);
  waitForShown(gk, "btn_succ", 1);
}

// Red light: hold the duckling back and do not let go until the light is green.
AUTOPLAY_SOLVER(1078) {
  LevelActor gk(actor, 1078);
  actor.press(gk.point("@img_duck"));
  waitForShown(gk, "img_cuo", 3);
  actor.release();
}

// Waiting for the candle takes fifteen seconds; a finger on it makes it blaze and burn down.
AUTOPLAY_SOLVER(1079) {
  LevelActor gk(actor, 1079);
  gk.press("img_body");
  waitForShown(gk, "img_cuo", 3);
  actor.release();
}
