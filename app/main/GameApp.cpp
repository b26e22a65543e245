// Plugs the game into the velmora executable: its scene, its parts of the script runner's
// dump and its start-up check. Only the executable links this file; tests boot the game
// through tests/support/GameBoot.
#include "app/LevelShortcut.h"
#include "app/ProgressReset.h"
#include "home/MainScene.h"
#include "velmora/App.h"

namespace {
const bool registered = [] {
  MainScene::registerWithApp();
  vm::App::setSceneBuilder([] { return MainScene::build() && LevelShortcut::arm(); });
  vm::App::addStartStep(&ProgressReset::startStep);
  vm::App::addStartStep(&LevelShortcut::startStep);
  return true;
}();
}  // namespace
