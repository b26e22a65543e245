// Solvers of the physics and contact levels: they move what a player sees can move, tilt or
// shake the phone, and wait for what falls to land. Points come from the screen (nodes' rects),
// never from level state.
#include "autoplay/LevelActor.h"
#include "autoplay/Solver.h"
#include "velmora/Math.h"

using autoplay::LevelActor;

// Robots and water do not mix: carry the bucket onto the robot and let go.
AUTOPLAY_SOLVER(1021) {
  LevelActor gk(actor, 1021);
  gk.drag("btn_st", "img_enemy", 0.5f);
  actor.waitUntil([&] { return !gk.visible("img_dian"); }, 2);
}

// Stick beats tiger, tiger eats chicken, chicken eats bug, bug gnaws stick (the arrows of the
// picture). To keep the tiger: the bug takes the stick, the chicken takes the bug, the tiger
// takes the chicken. Each piece is dropped on the one it beats, wherever that one is now.
AUTOPLAY_SOLVER(1055) {
  const char* moves[][2] = {{"@chongzi", "@bangzi"}, {"@ji", "@chongzi"}, {"@hu", "@ji"}};
  for (auto& move : moves) {
    actor.drag(move[0], move[1], 0.4f);
    actor.frames(3);
  }
}

// The biscuit drops straight down when the scene is tapped: first slide the puppy so that its
// open mouth is right under the biscuit, then tap.
AUTOPLAY_SOLVER(1060) {
  LevelActor gk(actor, 1060);
  vm::Vec2 biscuit = gk.point("img_bing");
  vm::Vec2 mouth = gk.point("@mouth");
  vm::Vec2 puppy = gk.point("img_gou");
  actor.drag(puppy, {puppy.x + biscuit.x - mouth.x, puppy.y}, 0.4f);
  actor.tap(biscuit);
  actor.waitUntil([&] { return !gk.visible("img_bing"); }, 3);
}

// No finger can push a ball past the screen's edge: tip the phone to the left until the
// balls have rolled off and the tick shows, then stand it up again.
AUTOPLAY_SOLVER(1061) {
  LevelActor gk(actor, 1061);
  actor.accel({-0.7f, -0.7f, 0});
  actor.waitUntil([&] { return gk.visible("img_cuo"); }, 8);
  actor.accel({0, -1, 0});
}

// The vase teeters right above the thief: shake it down onto his head.
AUTOPLAY_SOLVER(1065) {
  LevelActor gk(actor, 1065);
  actor.accel({0, -1, 0});
  actor.frames(2);
  actor.shake();
  actor.waitUntil([&] { return !gk.visible("img_ping"); }, 3);
}
