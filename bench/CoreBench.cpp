// Game-core benchmarks: the save path end to end, the event bus and the main-thread drain.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "core/GameManager.h"
#include "core/MainThreadTaskQueue.h"
#include "velmora/Log.h"
#include "velmora/Settings.h"

namespace {

/// Points the save store at a scratch directory for one benchmark.
class ScratchDataDir {
 public:
  ScratchDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    // mkdtemp fills in the X's inside `pattern` itself, so on success the string already holds the
    // created path.
    if (mkdtemp(pattern.data())) dir_ = pattern;
    vm::Settings::instance().set("data-dir", dir_);
    GameManager::ResetForTests();
  }
  ~ScratchDataDir() {
    // Undoes the constructor in order: the game is reset while the setting still names the scratch
    // directory, which is deleted last.
    GameManager::ResetForTests();
    vm::Settings::instance().reset();
    // With an error code remove_all reports failure instead of throwing, which would end the
    // process from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

// Snapshot, serialise, encipher, write a temporary file, fsync, rename, sync the directory.
void BM_SaveGame(benchmark::State& state) {
  // Must come before the manager is fetched, since its constructor resets the manager.
  ScratchDataDir scratch;
  GameManager& gm = GameManager::Instance();
  gm.gkStateAry = {3, 17, 42};
  for (auto _ : state) {
    gm.gold += 1;
    gm.localManager.saveStateData();
    gm.localManager.saveBaseData();
    if (!gm.localManager.saveData()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

struct Counter {
  int64_t hits = 0;
  void onEvent(const EventMsg&) { ++hits; }
};

void BM_EventBusPost10Listeners(benchmark::State& state) {
  EventBus::ResetForTests();
  std::vector<Counter> counters(10);
  // Listeners hold raw pointers into `counters`, so the vector is sized up front and must not
  // grow.
  for (auto& c : counters) EventBus::Instance().addListener("bench", {&c, &Counter::onEvent});
  for (auto _ : state) EventBus::Instance().post(BaseEvent("bench"));
  benchmark::DoNotOptimize(counters[9].hits);
  EventBus::ResetForTests();
}
BENCHMARK(BM_EventBusPost10Listeners);

void BM_ExecuteTasks1000(benchmark::State& state) {
  int64_t sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Queued off the clock, so only the drain is timed. The payload must stay an int, or any_cast
    // throws.
    for (int i = 0; i < 1000; ++i)
      MainThreadTaskQueue::EnqueueTask([&sum](const std::any& v) { sum += std::any_cast<int>(v); },
                                       i);
    state.ResumeTiming();
    MainThreadTaskQueue::ExecuteTasks();
  }
  benchmark::DoNotOptimize(sum);
  // Must match the 1000 tasks queued per pass: 50 passes count as 50,000 items.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ExecuteTasks1000)->Unit(benchmark::kMicrosecond);

}  // namespace
