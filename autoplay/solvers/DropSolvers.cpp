// Solvers of the drop-on-target levels: each drags what a player sees can move, to where the
// picture says it belongs. Drop points are taken from what is on the screen (a target's
// centre plus an offset in layout units), never from level state.
#include <string>

#include "autoplay/Actor.h"
#include "autoplay/Solver.h"
#include "velmora/Math.h"

namespace {

// The width the level area is authored for, in layout units.
constexpr float kAreaWidth = 750;

// The point `layout` units (level-area units, y up) away from the centre of `target`, a
// "field:GK<id>.<name>" target; the level copy's on-screen width gives the scale.
vm::Vec2 besides(const autoplay::Actor& actor, const std::string& target, vm::Vec2 layout) {
  size_t from = target.find(':') + 1;
  std::string level = "@";
  level.append(target, from, target.find('.') - from);
  float scale = actor.rect(level).w / kAreaWidth;
  return actor.point(target) + layout * scale;
}

}  // namespace

// Three clouds hide the sun: pull whichever is on top of it away, three times.
AUTOPLAY_SOLVER(1002) {
  const vm::Vec2 clear[] = {{-250, -100}, {250, -140}, {0, -240}};
  for (vm::Vec2 to : clear)
    actor.drag("field:GK1002.img_ty", besides(actor, "field:GK1002.img_ty", to));
}

// Draw the bow: the arrow is pulled back (left), not pushed at the target.
AUTOPLAY_SOLVER(1007) {
  actor.drag("field:GK1007.btn_arrow", besides(actor, "field:GK1007.btn_arrow", {-220, 0}), 0.5f);
}

// The star on the grass goes into the dashed gap of the dipper.
AUTOPLAY_SOLVER(1008) { actor.drag("field:GK1008.btn_arrow", "field:GK1008.tran_pos", 0.5f); }

// Yellow poured onto blue makes green.
AUTOPLAY_SOLVER(1009) { actor.drag("field:GK1009.btn_yellow", "field:GK1009.btn_blue", 0.5f); }

// The switch peeks out under the picture: move the picture aside, then press the switch.
AUTOPLAY_SOLVER(1013) {
  actor.drag("field:GK1013.btn_guan", besides(actor, "field:GK1013.btn_guan", {-425, 195}), 0.5f);
  actor.tap("field:GK1013.btn_guan");
}

// Only white dogs: the ink bottle makes one black.
AUTOPLAY_SOLVER(1019) { actor.drag("@img_mo", "field:GK1019.imgAry[1]", 0.5f); }

// Eyes glow in the hole: lay the cheese from the table just above it.
AUTOPLAY_SOLVER(1023) {
  actor.drag("field:GK1023.btn_gt", besides(actor, "field:GK1023.btn_zt", {30, 40}), 0.5f);
  actor.wait(0.4f);
}

// The ring has an empty setting: the diamond in the grass goes on top of it.
AUTOPLAY_SOLVER(1024) {
  actor.drag("field:GK1024.btn_zs", besides(actor, "field:GK1024.btn_qq", {0, 50}), 0.5f);
}

// Night comes when the sun sets: pull it down behind the hills.
AUTOPLAY_SOLVER(1034) {
  actor.drag("@img_sun", besides(actor, "field:GK1034.img_cat", {-320, -200}), 0.5f);
}

// No coin in the picture: the player's own gold icon in the top bar goes into the bowl.
AUTOPLAY_SOLVER(1036) { actor.drag("field:GK1036.img_gold", "field:GK1036.img_wan", 0.5f); }

// Two of the three are snowballs; the speckled, cracked one is the egg. Out of the snow with
// it, up onto the warm grass beside the hen.
AUTOPLAY_SOLVER(1042) {
  actor.drag("field:GK1042.img_dan1", besides(actor, "field:GK1042.img_dan1", {-460, 380}), 0.6f);
}

// Nobody said the mouse has to walk the maze: carry it over the walls to the exit's cheese.
AUTOPLAY_SOLVER(1047) { actor.drag("@img_shu", "@img_cheese", 0.6f); }

// Pull the giraffe's head up towards the leaves: its neck stretches.
AUTOPLAY_SOLVER(1049) {
  actor.drag("@img_tou", besides(actor, "field:GK1049.img_bozi", {80, 240}), 0.5f);
}

// The opener is no use: shaking one bottle twice makes it spray.
AUTOPLAY_SOLVER(1056) {
  actor.tap("field:GK1056.btn_pzi1");
  actor.wait(0.2f);
  actor.tap("field:GK1056.btn_pzi1");
}
