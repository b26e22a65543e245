// The level screen in the real game at 750 x 1334, headless: loading a level (destroying the
// old copy, instantiating the level template under the level area and its first frame) and
// one whole frame of the level screen drawn over the home screen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/BaseEvent.h"
#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "home/LoginView.h"
#include "home/MainScene.h"
#include "play/BattleView.h"
#include "ui/SceneTool.h"
#include "velmora/App.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Settings.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game started as a player would: consent given, the start button pressed, the current
// level on screen. Torn down with the benchmark.
class PlayingGame {
 public:
  PlayingGame() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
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
    vm::EngineConfig config;
    config.screenWidth = 750;
    config.screenHeight = 1334;
    config.headless = true;
    vm::Engine::instance().init(config);
    vm::App::clearRegistrations();
    MainScene::registerWithApp();
    ok_ = vm::App::buildScene();
    step(2);
    std::vector<LoginView*> login;
    vm::Engine::instance().canvas()->getComponentsInChildren(login);
    if (!login.empty()) login.front()->onOpenGame();
    step(3);
    auto it = SceneTool::sceneMap.find(SceneTool::BattleView);
    ok_ = ok_ && it != SceneTool::sceneMap.end() && it->second.get();
  }
  ~PlayingGame() {
    vm::Engine::instance().shutdown();
    vm::App::clearRegistrations();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
  bool ok() const { return ok_; }
  static void step(int frames) {
    for (int i = 0; i < frames; ++i) vm::Engine::instance().step(kFrame);
  }

 private:
  std::string dataDir_;
  bool ok_ = false;
};

// Level number as the argument (the levels with packaged templates).
void BM_LoadLevel(benchmark::State& state) {
  PlayingGame game;
  if (!game.ok()) {
    state.SkipWithError("the game did not reach the level screen");
    return;
  }
  GameManager::Instance().curGk = static_cast<int>(state.range(0));
  for (auto _ : state) {
    EventBus::Instance().post(BaseEvent(GameEvent::Next_game));
    PlayingGame::step(1);
  }
}
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(4)->Arg(10)->Arg(12)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_LevelScreenFrame(benchmark::State& state) {
  PlayingGame game;
  if (!game.ok()) {
    state.SkipWithError("the game did not reach the level screen");
    return;
  }
  PlayingGame::step(30);  // past the screen's first frames and any pop-in
  // A drawn frame: headless runs otherwise draw only frames whose pixels are read.
  vm::Engine::instance().setLazyRendering(false);
  for (auto _ : state) PlayingGame::step(1);
}
BENCHMARK(BM_LevelScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
