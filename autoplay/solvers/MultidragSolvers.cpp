// Solvers of the multi-step drag levels: each moves what a player sees can move, to where the
// picture says it belongs, and then does the second step the picture asks for. Points are
// taken from the screen: a named node's centre, or a place in the level area given as a
// fraction of its on-screen rectangle.
#include <string>

#include "autoplay/Actor.h"
#include "autoplay/Solver.h"
#include "velmora/Math.h"

namespace {

// A place in the level area of `level` ("@GK<id>"), by layout units from its centre (the area
// is 750 x 1000 layout units, y up).
vm::Vec2 inArea(const autoplay::Actor& actor, const std::string& level, vm::Vec2 layout) {
  return actor.pointIn(level, {0.5f + layout.x / 750.0f, 0.5f + layout.y / 1000.0f});
}

}  // namespace

// The rock squashes the hose: roll it onto the grass, then turn the tap.
AUTOPLAY_SOLVER(1074) {
  actor.drag("@img_shi", inArea(actor, "@GK1074", {-200, -150}), 0.5f);
  actor.tap("field:GK1074.btn_an");
}

// The bone pokes out of the mound: pull it out and hold it to the dog's mouth (its right side).
AUTOPLAY_SOLVER(1018) {
  actor.drag("field:GK1018.btn_gu", actor.pointIn("field:GK1018.img_gou", {0.75f, 0.5f}), 0.5f);
}

// A bird rides 100 pixels above the finger: lift each one into the dashed ring above a nest,
// so the finger ends that far below the ring's centre.
AUTOPLAY_SOLVER(1058) {
  const vm::Vec2 lift{0, 100};
  // The ring's centre sits 35 units above the nest's front (60 units high).
  actor.drag("@img_niao1", actor.pointIn("@wo_b", {0.5f, 0.5f + 35.0f / 60.0f}) - lift, 0.6f);
  actor.drag("@img_niao2", actor.pointIn("@wo_a", {0.5f, 0.5f + 35.0f / 60.0f}) - lift, 0.6f);
}

// The soup is too hot and tasteless: the ice and the salt both go into the bowl.
AUTOPLAY_SOLVER(1043) {
  actor.drag("field:GK1043.img_bing", "field:GK1043.img_wan", 0.5f);
  actor.wait(0.6f);
  actor.drag("field:GK1043.img_yan", "field:GK1043.img_wan", 0.5f);
}

// Three equal cars only tie: strap the rocket onto car 3 first, then start the race.
AUTOPLAY_SOLVER(1045) {
  actor.drag("@img_huojian", "field:GK1045.img_che3", 0.5f);
  actor.tap("field:GK1045.btn_start");
  actor.wait(1.1f);
}

// Every shelf box shows the shadow of its toy: each toy goes onto its own shadow.
AUTOPLAY_SOLVER(1039) {
  for (const char* toy : {"qiu", "ya", "che", "xiong", "mu", "gu"})
    actor.drag(std::string("@img_") + toy, std::string("@ying_") + toy, 0.4f);
}

// Walk the boy over to the girl; a heart pops up and four small hearts fly out of it: tap
// each one once it has landed.
AUTOPLAY_SOLVER(1026) {
  actor.drag("field:GK1026.btn_big1", actor.pointIn("field:GK1026.btn_big2", {-0.4f, 0.5f}), 0.5f);
  for (int j = 0; j < 4; ++j) {
    std::string heart = "field:GK1026.btn_sbigAry[" + std::to_string(j) + "]";
    actor.waitUntil([&] { return actor.visible(heart); }, 3);
    actor.wait(0.55f);
    actor.tap(heart);
  }
}

// The kittens are hungry: their bowl goes from the table onto their purple mat.
AUTOPLAY_SOLVER(1072) {
  actor.drag("field:GK1072.img_fa", "@img_dian", 0.5f);
  actor.wait(1.6f);
}
