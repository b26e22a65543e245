// Solvers of the multi-step drag levels: each moves what a player sees can move, to where the
// picture says it belongs, and then does the second step the picture asks for. Points are
// taken from the screen (a named node's centre, a point inside its rectangle, or layout units
// away from it), never from level state.
#include <string>

#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"
#include "velmora/Math.h"

using autoplay::LevelActor;

// The bone pokes out of the mound: pull it out and hold it to the dog's mouth (its right side).
AUTOPLAY_SOLVER(1018) {
  LevelActor gk(actor, 1018);
  gk.drag("btn_gu", gk.pointIn("img_gou", {0.75f, 0.5f}), 0.5f);
}

// Walk the boy over to the girl; a heart pops up and four small hearts fly out of it: tap
// each one once it has landed.
AUTOPLAY_SOLVER(1026) {
  LevelActor gk(actor, 1026);
  gk.drag("btn_big1", gk.pointIn("btn_big2", {-0.4f, 0.5f}), 0.5f);
  for (int j = 0; j < 4; ++j) {
    std::string heart = "btn_sbigAry[" + std::to_string(j) + "]";
    actor.waitUntil([&] { return gk.visible(heart); }, 3);
    actor.wait(0.55f);
    gk.tap(heart);
  }
}

// Each shelf box shows what its toy goes with (a pond, honey, a road, music, a goal, a block
// tower): each toy goes into its own box.
AUTOPLAY_SOLVER(1039) {
  LevelActor gk(actor, 1039);
  for (const char* toy : {"qiu", "ya", "che", "xiong", "mu", "gu"})
    gk.drag(std::string("@img_") + toy, std::string("@place_") + toy, 0.4f);
}

// The soup is too hot and tasteless: the ice and the salt both go into the bowl.
AUTOPLAY_SOLVER(1043) {
  LevelActor gk(actor, 1043);
  gk.drag("img_bing", "img_wan", 0.5f);
  actor.wait(0.6f);
  gk.drag("img_yan", "img_wan", 0.5f);
}

// Three equal cars only tie: strap the rocket onto car 3 first, then start the race.
AUTOPLAY_SOLVER(1045) {
  LevelActor gk(actor, 1045);
  gk.drag("@img_huojian", "img_che3", 0.5f);
  gk.tap("btn_start");
  actor.wait(1.1f);
}

// A bird rides 100 pixels above the finger: lift each one onto the dashed bird in a nest, so
// the finger ends that far below it.
AUTOPLAY_SOLVER(1058) {
  LevelActor gk(actor, 1058);
  const vm::Vec2 lift{0, 100};
  gk.drag("tranAry[0]", actor.point("@ring_b") - lift, 0.6f);
  gk.drag("tranAry[1]", actor.point("@ring_a") - lift, 0.6f);
}

// The kittens are hungry: their bowl goes from the table onto their purple mat.
AUTOPLAY_SOLVER(1072) {
  LevelActor gk(actor, 1072);
  gk.drag("img_fa", "@img_dian", 0.5f);
  actor.wait(1.6f);
}

// The rock squashes the hose: roll it down onto the grass, then turn the tap.
AUTOPLAY_SOLVER(1074) {
  LevelActor gk(actor, 1074);
  gk.drag("@img_shi", gk.besides("@img_shi", {-250, -380}), 0.5f);
  gk.tap("btn_an");
}
