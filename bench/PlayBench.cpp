// The level screen in the real game at 750 x 1334, headless: loading a level (destroying the
// old copy, instantiating the level template under the level area and its first frame) and
// one whole frame of the level screen drawn over the home screen.
// Frames are drawn as a window would draw them (headless frames are otherwise drawn only when
// read).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "PlayingGame.h"
#include "core/BaseEvent.h"
#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"

namespace {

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
    PlayingGame::drawnFrame();
  }
}
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(4)->Arg(10)->Arg(12)->Arg(20)->Unit(benchmark::kMicrosecond);

// Level number as the argument: that level on the level screen, past its first frames, one
// whole drawn frame. scripts/bench.sh tables every level by the median frame (medianMs): a
// level solved by waiting (1078) shows its pass dialog within the measured frames, and the
// dialog's pop-in frames would otherwise weigh in the mean; maxMs is the slowest frame.
void BM_LevelScreenFrame(benchmark::State& state) {
  PlayingGame game(true, static_cast<int>(state.range(0)));
  if (!game.ok()) {
    state.SkipWithError("the game did not reach the level screen");
    return;
  }
  PlayingGame::step(30);  // past the screen's first frames and any pop-in
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    PlayingGame::drawnFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["medianMs"] = ms[ms.size() / 2];
  state.counters["maxMs"] = ms.back();
}
BENCHMARK(BM_LevelScreenFrame)->DenseRange(1, 80)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
