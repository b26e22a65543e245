// Plugs the game into the velmora executable: its scene, its parts of the script runner's
// dump and its start-up check. Only the executable links this file; tests boot the game
// through tests/support/GameBoot.
#include "app/LevelShortcut.h"
#include "app/ProgressReset.h"
#include "core/GameManager.h"
#include "core/SaveTransfer.h"
#include "home/MainScene.h"
#include "velmora/App.h"

namespace {
const bool registered = [] {
  MainScene::registerWithApp();
  vm::App::setSceneBuilder([] { return MainScene::build() && LevelShortcut::arm(); });
  vm::App::addStartStep(&ProgressReset::startStep);
  vm::App::addStartStep(&LevelShortcut::startStep);
  vm::App::setSaveTransfer(
      [] { return SaveTransfer::exportFiles(GameManager::Instance().localManager.dataDir()); },
      [](const SaveTransfer::Files& files) {
        LocalManager& store = GameManager::Instance().localManager;
        SaveTransfer::Outcome r = SaveTransfer::importFiles(store.dataDir(), files);
        // The running game must not save its own state over what was just imported.
        if (r.ok) store.holdSaves();
        return r.ok ? std::string() : r.message;
      });
  return true;
}();
}  // namespace
