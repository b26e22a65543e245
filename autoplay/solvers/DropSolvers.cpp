// Solvers of the drop-on-target levels: each drags what a player sees can move, to where the
// picture says it belongs. Drop points are taken from what is on the screen (a target's
// centre plus an offset in layout units), never from level state.
#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"
#include "velmora/Math.h"

using autoplay::LevelActor;

// Three clouds hide the sun: pull whichever is on top of it away, three times.
AUTOPLAY_SOLVER(1002) {
  LevelActor gk(actor, 1002);
  const vm::Vec2 clear[] = {{-250, -100}, {250, -140}, {0, -240}};
  for (vm::Vec2 to : clear) gk.drag("img_ty", gk.besides("img_ty", to));
}

// Draw the bow: the arrow is pulled back (left), not pushed at the target.
AUTOPLAY_SOLVER(1007) {
  LevelActor gk(actor, 1007);
  gk.drag("btn_arrow", gk.besides("btn_arrow", {-220, 0}), 0.5f);
}

// The star on the grass goes into the dashed gap of the dipper.
AUTOPLAY_SOLVER(1008) {
  LevelActor gk(actor, 1008);
  gk.drag("btn_arrow", "tran_pos", 0.5f);
}

// Yellow poured onto blue makes green.
AUTOPLAY_SOLVER(1009) {
  LevelActor gk(actor, 1009);
  gk.drag("btn_yellow", "btn_blue", 0.5f);
}

// The switch hides under the picture: a finger on it moves the picture aside, then presses it.
AUTOPLAY_SOLVER(1013) {
  LevelActor gk(actor, 1013);
  gk.drag("btn_guan", gk.besides("btn_guan", {-425, 195}), 0.5f);
  gk.tap("btn_guan");
}

// Only white dogs: the ink bottle makes one black.
AUTOPLAY_SOLVER(1019) {
  LevelActor gk(actor, 1019);
  gk.drag("@img_mo", "imgAry[1]", 0.5f);
}

// Eyes glow in the hole: lay the cheese from the table just above it.
AUTOPLAY_SOLVER(1023) {
  LevelActor gk(actor, 1023);
  gk.drag("btn_gt", gk.besides("btn_zt", {30, 40}), 0.5f);
  actor.wait(0.4f);
}

// The ring has an empty setting: the diamond in the grass goes on top of it.
AUTOPLAY_SOLVER(1024) {
  LevelActor gk(actor, 1024);
  gk.drag("btn_zs", gk.besides("btn_qq", {0, 50}), 0.5f);
}

// Night comes when the sun sets: pull it down behind the hills.
AUTOPLAY_SOLVER(1034) {
  LevelActor gk(actor, 1034);
  gk.drag("@img_sun", gk.besides("img_cat", {-320, -200}), 0.5f);
}

// No coin in the picture: the player's own gold icon in the top bar goes into the bowl.
AUTOPLAY_SOLVER(1036) {
  LevelActor gk(actor, 1036);
  gk.drag("img_gold", "img_wan", 0.5f);
}

// Two of the three are snowballs; the speckled, cracked one is the egg. Out of the snow with
// it, up onto the warm grass beside the hen.
AUTOPLAY_SOLVER(1042) {
  LevelActor gk(actor, 1042);
  gk.drag("img_dan1", gk.besides("img_dan1", {-460, 380}), 0.6f);
}

// Nobody said the mouse has to walk the maze: carry it over the walls to the exit's cheese.
AUTOPLAY_SOLVER(1047) {
  LevelActor gk(actor, 1047);
  gk.drag("@img_shu", "@img_cheese", 0.6f);
}

// Pull the giraffe's head up towards the leaves: its neck stretches.
AUTOPLAY_SOLVER(1049) {
  LevelActor gk(actor, 1049);
  gk.drag("@img_tou", gk.besides("img_bozi", {80, 240}), 0.5f);
}

// The opener is no use: shaking one bottle twice makes it spray.
AUTOPLAY_SOLVER(1056) {
  LevelActor gk(actor, 1056);
  gk.tap("btn_pzi1");
  actor.wait(0.2f);
  gk.tap("btn_pzi1");
}
