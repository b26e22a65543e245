// Solvers of the value-spinner levels: each steps the spinner with its arrows until the answer
// a player works out shows in the value box, then submits it.
#include <string>
#include <utility>

#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"

namespace {

using autoplay::Actor;
using autoplay::LevelActor;

// Taps one arrow until `value` shows (a spinner holds at most ten values), then submits.
void spinAndSubmit(Actor& actor, int id, const std::string& value, bool backwards = false,
                   const std::string& submit = "btn_ok") {
  LevelActor gk(actor, id);
  for (int taps = 0; gk.text("txt_da") != value; ++taps) {
    if (taps > 10) throw autoplay::SolverError("GK" + std::to_string(id) + " never shows " + value);
    gk.tap(backwards ? "btn_left" : "btn_right");
  }
  gk.tap(submit);
}

// Drags a node so that its centre lands at `to`; the levels move a dragged node's centre
// under the finger.
void dragCentre(Actor& actor, const std::string& target, vm::Vec2 to) {
  actor.drag(actor.point(target), to, 0.4f);
}

// A point of the screen given in the level area's layout units around the target's centre.
vm::Vec2 offset(Actor& actor, const std::string& target, vm::Vec2 layout) {
  vm::Vec2 centre = actor.point(target);
  float scale = actor.screen().x / 750.0f;
  return {centre.x + layout.x * scale, centre.y + layout.y * scale};
}

}  // namespace

// The word 红 is written in black ink: the colour is 黑.
AUTOPLAY_SOLVER(1003) { spinAndSubmit(actor, 1003, "黑", false, "btn_tj"); }

// Six chicks in sight and one under each of the basket, the haystack and the bucket: 9, one
// step back from 1.
AUTOPLAY_SOLVER(1005) {
  LevelActor gk(actor, 1005);
  for (auto [cover, by] :
       {std::pair{"btnAry[0]", vm::Vec2{-300, -110}}, std::pair{"btnAry[1]", vm::Vec2{150, 10}},
        std::pair{"btnAry[2]", vm::Vec2{150, 30}}})
    dragCentre(actor, gk.target(cover), offset(actor, gk.target(cover), by));
  spinAndSubmit(actor, 1005, "9", true);
}

// The shot scares the other birds away: none is left.
AUTOPLAY_SOLVER(1028) { spinAndSubmit(actor, 1028, "0"); }

// Two cuts across and one flat through the middle: 2 × 2 × 2 pieces.
AUTOPLAY_SOLVER(1029) { spinAndSubmit(actor, 1029, "8", true); }

// Three sons and the one sister they share.
AUTOPLAY_SOLVER(1035) { spinAndSubmit(actor, 1035, "4"); }

// You have the two you took.
AUTOPLAY_SOLVER(1054) { spinAndSubmit(actor, 1054, "2"); }

// One metre a day for three days, then the fourth day's climb reaches the top.
AUTOPLAY_SOLVER(1071) { spinAndSubmit(actor, 1071, "4"); }

// Each cut adds one piece: seven cuts make eight.
AUTOPLAY_SOLVER(1073) { spinAndSubmit(actor, 1073, "7", true); }

// Slide the ruler until its 0 meets the pencil's end; the point is then at 4.
AUTOPLAY_SOLVER(1076) {
  vm::Rect pencil = actor.rect("@Pencil");
  vm::Rect ruler = actor.rect("@Ruler");
  vm::Vec2 centre = actor.point("@Ruler");
  // The 0 mark sits 20 layout units in from the ruler's left edge.
  float zero = ruler.x + 20 * actor.screen().x / 750.0f;
  dragCentre(actor, "@Ruler", {pencil.x + (centre.x - zero), centre.y});
  spinAndSubmit(actor, 1076, "4");
}

// Move the picture off the clue, shake the phone so the egg falls, then 0 is true.
AUTOPLAY_SOLVER(1077) {
  dragCentre(actor, "@Frame", offset(actor, "@Frame", {65, -265}));
  actor.shake();
  actor.frames(2);
  spinAndSubmit(actor, 1077, "0");
}
