/*
 * Takes the process-wide engine, settings and game state through one start-up and puts them back
 * on destruction. The constructor resets the settings and game manager before the engine starts,
 * builds the scene, then either draws one frame or opens the level screen. Stepping goes through
 * the engine singleton and needs no object state, but it relies on a live PlayingGame having
 * initialised that engine.
 */
#include "PlayingGame.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "core/GameManager.h"
#include "home/LoginView.h"
#include "home/MainScene.h"
#include "ui/SceneTool.h"
#include "velmora/App.h"
#include "velmora/Engine.h"
#include "velmora/Settings.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

PlayingGame::PlayingGame(bool toLevel, int firstLevel) {
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` then holds the real folder name.
  if (mkdtemp(pattern.data())) dataDir_ = pattern;
  vm::Settings& settings = vm::Settings::instance();
  settings.reset();
  settings.set("data-dir", dataDir_);
  // A closed loopback port: the start-up requests fail at once.
  settings.set("time-server", "http://127.0.0.1:9");
  settings.set("report-server", "http://127.0.0.1:9");
  settings.set("audio", "off");
  GameManager::ResetForTests();
  GameManager::Instance().privacyAgree = 1;
  if (firstLevel > 0) GameManager::Instance().curGk = firstLevel;
  vm::EngineConfig config;
  config.screenWidth = 750;
  config.screenHeight = 1334;
  config.headless = true;
  vm::Engine::instance().init(config);
  vm::App::clearRegistrations();
  MainScene::registerWithApp();
  ok_ = vm::App::buildScene();
  if (!toLevel) {
    drawnFrame();
    return;
  }
  step(2);
  std::vector<LoginView*> login;
  vm::Engine::instance().canvas()->getComponentsInChildren(login);
  if (!login.empty()) login.front()->onOpenGame();
  step(3);
  auto it = SceneTool::sceneMap.find(SceneTool::BattleView);
  // Success also needs a live battle view registered in the scene map, not just a built scene.
  ok_ = ok_ && it != SceneTool::sceneMap.end() && it->second.get();
}

PlayingGame::~PlayingGame() {
  vm::Engine::instance().shutdown();
  vm::App::clearRegistrations();
  std::error_code ec;
  // The error_code overload keeps a failed delete from throwing out of the destructor.
  fs::remove_all(dataDir_, ec);
}

void PlayingGame::step(int frames) {
  for (int i = 0; i < frames; ++i) vm::Engine::instance().step(kFrame);
}

void PlayingGame::drawnFrame() {
  vm::Engine::instance().step(kFrame);
  vm::Engine::instance().ensureRendered();
}
