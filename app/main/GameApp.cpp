// Plugs the game into the velmora executable: its scene, its parts of the script runner's
// dump and its start-up check. Only the executable links this file; tests boot the game
// through tests/support/GameBoot.
#include "home/MainScene.h"

namespace {
const bool registered = [] {
  MainScene::registerWithApp();
  return true;
}();
}  // namespace
