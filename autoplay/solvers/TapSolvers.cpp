// Solvers of the tap-the-right-thing levels: each taps the spot a player finds by looking.
#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"

using autoplay::LevelActor;

// The sun in the sky, not the big watermelon in front.
AUTOPLAY_SOLVER(1001) {
  LevelActor gk(actor, 1001);
  gk.tap("btn_succ");
}

// The dog whose leash ends at the bone.
AUTOPLAY_SOLVER(1004) {
  LevelActor gk(actor, 1004);
  gk.tap("btnAry[0]");
}

// The tail under the curtain.
AUTOPLAY_SOLVER(1010) {
  LevelActor gk(actor, 1010);
  gk.tap("btn_succ");
}

// Push the tree over; the kid walks across it.
AUTOPLAY_SOLVER(1012) {
  LevelActor gk(actor, 1012);
  gk.tap("btn_shu");
  actor.wait(1.2f);
}

// The loose bulb itself, not the switch.
AUTOPLAY_SOLVER(1020) {
  LevelActor gk(actor, 1020);
  gk.tap("btn_quan");
}
