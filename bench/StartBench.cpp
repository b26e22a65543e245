// Start-up and the frames a player waits for: the game's start to its first drawn frame, a
// level's first frame with every cache cold, and the pass dialog's frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "PlayingGame.h"
#include "core/BaseEvent.h"
#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "engine/src/render/SpriteTextures.h"
#include "play/BattleView.h"
#include "play/GuoguanDialog.h"
#include "ui/SceneTool.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/PictureCache.h"

namespace {

// Engine start, the first screen built and its first frame drawn, on a fresh data folder (no
// raster kept from an earlier start). Shutting down is not timed. Process-wide state that
// survives a shutdown (the font library, Fontconfig's cache) is warm after the first run; the
// whole-process figure is in scripts/bench.sh.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  vm::Log::setConsoleLevel(vm::LogKind::Exception);
  for (auto _ : state) {
    auto game = std::make_unique<PlayingGame>(false);
    state.PauseTiming();
    if (!game->ok()) state.SkipWithError("the first screen was not built");
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Level index as the argument: the game is started fresh (every texture cache empty), `ahead`
// runs on it untimed, then the level is loaded and its first frame drawn; only the last part is
// timed. The counter pictureMs is what making sprite pictures took inside the timed part.
void levelFirstFrame(benchmark::State& state, const std::function<bool(int)>& ahead) {
  vm::Log::setConsoleLevel(vm::LogKind::Exception);
  int level = static_cast<int>(state.range(0));
  double pictures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<PlayingGame>(true);
    if (!game->ok() || !ahead(level)) {
      state.SkipWithError("the game did not reach the level screen");
      break;
    }
    GameManager::Instance().curGk = level;
    int64_t before = vm::SpriteTextures::pictureNanos();
    state.ResumeTiming();
    EventBus::Instance().post(BaseEvent(GameEvent::Next_game));
    PlayingGame::drawnFrame();
    state.PauseTiming();
    pictures += static_cast<double>(vm::SpriteTextures::pictureNanos() - before);
    game.reset();
    state.ResumeTiming();
  }
  state.counters["pictureMs"] =
      benchmark::Counter(pictures / 1e6, benchmark::Counter::kAvgIterations);
}

// Nothing made ahead: the first level after a start.
void BM_LevelFirstFrameCold(benchmark::State& state) {
  levelFirstFrame(state, [](int) { return true; });
}
BENCHMARK(BM_LevelFirstFrameCold)->DenseRange(1, 80)->Unit(benchmark::kMillisecond)->Iterations(3);

// As after passing the level before it: the level's pictures are made ahead as while the pass
// dialog shows (frames run until they are ready, at most the dialog's first 1.5 s).
void BM_LevelFirstFrameAfterPass(benchmark::State& state) {
  levelFirstFrame(state, [](int level) {
    auto it = SceneTool::sceneMap.find(SceneTool::BattleView);
    auto* battle =
        it == SceneTool::sceneMap.end() ? nullptr : dynamic_cast<BattleView*>(it->second.get());
    if (!battle) return false;
    battle->prefetchLevel(level);
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (vm::PictureCache::pending() > 0 && std::chrono::steady_clock::now() < until) {
      PlayingGame::step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    PlayingGame::step(1);  // the last pictures handed over
    return true;
  });
}
BENCHMARK(BM_LevelFirstFrameAfterPass)
    ->DenseRange(1, 80)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The pass dialog open over a level (its dimmer and panel), one drawn frame.
void BM_PassDialogFrame(benchmark::State& state) {
  vm::Log::setConsoleLevel(vm::LogKind::Exception);
  PlayingGame game;
  std::vector<GuoguanDialog*> dialogs;
  if (game.ok()) vm::Engine::instance().canvas()->getComponentsInChildren(dialogs, true);
  if (dialogs.empty()) {
    state.SkipWithError("no pass dialog on the level screen");
    return;
  }
  dialogs.front()->show(true);
  PlayingGame::step(60);  // past the pop-in
  if (!dialogs.front()->isShow) {
    state.SkipWithError("the pass dialog did not open");
    return;
  }
  for (auto _ : state) PlayingGame::drawnFrame();
}
BENCHMARK(BM_PassDialogFrame)->Unit(benchmark::kMicrosecond);

// The pass dialog popping in over a level, in a game started fresh: the time of its first 30
// drawn frames (half a second) and the slowest of them (maxMs). Its pictures grow with the
// dialog, and each size drawn is a raster of its own.
void BM_PassDialogPopIn(benchmark::State& state) {
  vm::Log::setConsoleLevel(vm::LogKind::Exception);
  double slowest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<PlayingGame>();
    std::vector<GuoguanDialog*> dialogs;
    if (game->ok()) vm::Engine::instance().canvas()->getComponentsInChildren(dialogs, true);
    if (dialogs.empty()) {
      state.SkipWithError("no pass dialog on the level screen");
      break;
    }
    PlayingGame::step(30);
    dialogs.front()->show(true);
    state.ResumeTiming();
    for (int i = 0; i < 30; ++i) {
      auto start = std::chrono::steady_clock::now();
      PlayingGame::drawnFrame();
      slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count());
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["maxMs"] = slowest;
}
BENCHMARK(BM_PassDialogPopIn)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
