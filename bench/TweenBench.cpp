// Advancing 1,000 running tweens for one frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/src/tween/TweenStore.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"

namespace {

// Times the tween store alone, without the rest of a frame. The tweens loop without end, so the
// load stays the same however many iterations the library chooses.
void BM_TweensAdvance1000(benchmark::State& state) {
  vm::Engine::instance().init(vm::EngineConfig{});
  vm::Node* canvas = vm::Engine::instance().canvas();
  std::vector<vm::Node*> nodes;
  // A scene of nested interface nodes, a few tweens on each, as busy screens have.
  for (int i = 0; i < 250; ++i) {
    auto panel = vm::Node::create(std::to_string(i), true);
    panel->setParent(canvas);
    auto item = vm::Node::create("Item", true);
    item->setParent(panel.get());
    item->addComponent<vm::CanvasGroup>();
    // The raw pointer outlives the local handle because the node stays held by its parent under
    // the canvas.
    nodes.push_back(item.get());
  }
  float sink = 0;
  for (int i = 0; i < 1000; ++i) {
    // Gives four consecutive tweens to each node: i = 0 to 3 go to node 0 and i = 996 to 999 to
    // node 249, one of each kind.
    vm::Node* n = nodes[static_cast<size_t>(i / 4)];
    switch (i % 4) {
      case 0:
        vm::Tweens::moveAnchored(n, {100, 50}, 1).loops(-1, vm::LoopType::Yoyo);
        break;
      case 1:
        vm::Tweens::scale(n, 1.2f, 0.7f).ease(vm::Ease::OutBack).loops(-1, vm::LoopType::Yoyo);
        break;
      case 2:
        vm::Tweens::rotate(n, 360, 2).ease(vm::Ease::Linear).loops(-1);
        break;
      default:
        vm::Tweens::fade(n->getComponent<vm::CanvasGroup>(), 0, 0.5f).loops(-1, vm::LoopType::Yoyo);
        break;
    }
  }
  // One more tween, number 1,001, covers the callback path. It writes to `sink` by reference, so
  // the engine must shut down before this function returns.
  vm::Tweens::value(0, 1, 1, [&sink](float v) { sink += v; }).loops(-1);
  vm::TweenStore& store = vm::TweenStore::instance();
  for (auto _ : state) store.advance(1 / 60.0f, 1 / 60.0f);
  benchmark::DoNotOptimize(sink);
  state.counters["tweens"] = vm::Tweens::activeCount();
  vm::Engine::instance().shutdown();
}
BENCHMARK(BM_TweensAdvance1000)->Unit(benchmark::kMicrosecond);

// The same work seen through the frame loop (an otherwise empty scene).
void BM_TweensFrame1000(benchmark::State& state) {
  // Here each of 1,000 nodes sits directly under the canvas and carries a single tween, so the
  // time includes the engine's per-frame work on those nodes.
  vm::Engine::instance().init(vm::EngineConfig{});
  vm::Node* canvas = vm::Engine::instance().canvas();
  for (int i = 0; i < 1000; ++i) {
    auto n = vm::Node::create(std::to_string(i), true);
    n->setParent(canvas);
    vm::Tweens::moveAnchoredX(n.get(), 300, 1.5f).loops(-1, vm::LoopType::Yoyo);
  }
  for (auto _ : state) vm::Engine::instance().step(1 / 60.0f);
  vm::Engine::instance().shutdown();
}
BENCHMARK(BM_TweensFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace
