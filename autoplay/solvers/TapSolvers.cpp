// Solvers of the tap-the-right-thing levels: each taps the spot a player finds by looking.
#include "autoplay/Actor.h"
#include "autoplay/Solver.h"

// The sun in the sky, not the big watermelon in front.
AUTOPLAY_SOLVER(1001) { actor.tap("field:GK1001.btn_succ"); }

// The dog whose leash ends at the bone.
AUTOPLAY_SOLVER(1004) { actor.tap("field:GK1004.btnAry[0]"); }

// The tail under the curtain.
AUTOPLAY_SOLVER(1010) { actor.tap("field:GK1010.btn_succ"); }

// Push the tree over; the kid walks across it.
AUTOPLAY_SOLVER(1012) {
  actor.tap("field:GK1012.btn_shu");
  actor.wait(1.2f);
}

// The loose bulb itself, not the switch.
AUTOPLAY_SOLVER(1020) { actor.tap("field:GK1020.btn_quan"); }
