// Instantiating a level-sized template (200 nodes: nested rows, references, lists, bindings).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"
#include "velmora/TypeRegistry.h"

namespace {

// Stands in for an image component: one field for each kind of plain value that picture() writes.
struct BenchPicture : vm::Component {
  vm::Color color;
  vm::Sprite sprite;
  float alpha = 1;
  bool raycast = true;
};
// Holds what a template has to resolve by name: a node reference and an event binding. clicked()
// is empty because it is needed just as a method to bind to.
struct BenchButton : vm::Component {
  vm::Event onClick;
  vm::Ref<vm::Node> mark;
  void clicked(vm::Node*) {}
};
// The level's root component. Its lists are filled from JSON arrays, and the entries of btnAry are
// node paths that must lead to a BenchButton.
struct BenchLevel : vm::Component {
  std::vector<vm::Ref<BenchButton>> btnAry;
  std::vector<std::string> txtAry;
  vm::Ref<vm::Node> img_cuo;
  void onClickAny(vm::Node*) {}
};

}  // namespace

// The registered strings are the keys and type names used in the JSON built below; renaming one
// side alone breaks the match.
VM_REGISTER(BenchPicture) {
  t.field("color", &BenchPicture::color);
  t.field("sprite", &BenchPicture::sprite);
  t.field("alpha", &BenchPicture::alpha);
  t.field("raycast", &BenchPicture::raycast);
}
VM_REGISTER(BenchButton) {
  t.field("onClick", &BenchButton::onClick);
  t.field("mark", &BenchButton::mark);
  t.method("clicked", &BenchButton::clicked);
}
VM_REGISTER(BenchLevel) {
  t.field("btnAry", &BenchLevel::btnAry);
  t.field("txtAry", &BenchLevel::txtAry);
  t.field("img_cuo", &BenchLevel::img_cuo);
  t.method("onClickAny", &BenchLevel::onClickAny);
}

namespace {

using nlohmann::json;

json picture(const char* sprite) {
  return {{"type", "BenchPicture"},
          {"color", "#ffcc00"},
          {"sprite", sprite},
          {"alpha", 0.5},
          {"raycast", false}};
}

// A row: its root and 20 cells, each with a picture and a button bound to the row's first cell.
json row() {
  json children = json::array();
  for (int i = 0; i < 20; ++i) {
    std::string name = "Cell" + std::to_string(i);
    // Cells are spaced 36 apart, so the last one sits at 19 * 36 = 684 within the row's width of
    // 720. Each `mark` names the cell itself, while each click targets Cell0 and passes the cell's
    // own name as the argument.
    children.push_back({{"name", name},
                        {"rect", {{"anchor", {0, 0.5}}, {"size", {30, 30}}, {"pos", {i * 36, 0}}}},
                        {"components",
                         {picture("emoji:⭐"),
                          {{"type", "BenchButton"},
                           {"mark", name},
                           {"onClick",
                            {{{"target", "Cell0"},
                              {"type", "BenchButton"},
                              {"method", "clicked"},
                              {"arg", name}}}}}}}});
  }
  return {{"name", "Row"},
          {"rect", {{"anchor", {0.5, 0.5}}, {"size", {720, 40}}}},
          {"children", children}};
}

// Adds up to 200 nodes once the rows are expanded: the root, 9 rows of 21 nodes (189), 9
// decorations and img_cuo. The detached benchmark checks this total, so a change to a loop bound
// here or in row() must change that check too.
json level() {
  json children = json::array();
  // Each child refers to the Row template and gives it its own name and position, from y = -60 for
  // Row0 down to -460 for Row8.
  for (int r = 0; r < 9; ++r)
    children.push_back(
        {{"template", "prefab/bench/Row"},
         {"name", "Row" + std::to_string(r)},
         {"rect", {{"anchor", {0.5, 1}}, {"pos", {0, -60 - r * 50}}, {"size", {720, 40}}}}});
  for (int i = 0; i < 9; ++i)
    children.push_back(
        {{"name", "Deco" + std::to_string(i)},
         {"rect",
          {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"size", {0, 20}}, {"pos", {0, i * 20}}}},
         {"components", {picture("emoji:🍎")}}});
  children.push_back({{"name", "img_cuo"},
                      {"active", false},
                      {"rect", {{"size", {120, 120}}}},
                      {"components", {picture("emoji:✅")}}});
  // Paths start below the level's root, from "Row0/Cell3" to "Row8/Cell3", so they depend on the
  // row names given above.
  json buttons = json::array();
  for (int r = 0; r < 9; ++r) buttons.push_back("Row" + std::to_string(r) + "/Cell3");
  return {{"name", "GK_bench"},
          {"rect", {{"stretch", true}}},
          {"components",
           {{{"type", "BenchLevel"},
             {"btnAry", buttons},
             {"txtAry", {"1", "2", "3"}},
             {"img_cuo", "img_cuo"}}}},
          {"children", children}};
}

// Owns a temporary resource folder and a running engine for the length of one benchmark. The
// templates are written before the settings point at them, and the cache is cleared on both sides
// so that nothing loaded from another folder is reused.
class TemplateScene {
 public:
  TemplateScene() {
    // The process id keeps runs in parallel processes from sharing a folder.
    dir_ = std::filesystem::temp_directory_path() / ("velmora_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "prefab/bench");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir_ / "prefab/bench/Row.json") << row().dump();
    std::ofstream(dir_ / "prefab/bench/Level200.json") << level().dump();
    vm::Settings::instance().set("resource-dir", dir_.string());
    vm::Templates::clearCache();
    vm::Log::setConsoleLevel(vm::LogKind::Error);
    vm::Engine::instance().init(vm::EngineConfig{});
  }
  ~TemplateScene() {
    vm::Engine::instance().shutdown();
    vm::Templates::clearCache();
    vm::Settings::instance().reset();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
};

// Counts `n` itself as well as its descendants, so a leaf gives 1.
int countNodes(const vm::Node* n) {
  int count = 1;
  for (auto& c : n->children()) count += countNodes(c.get());
  return count;
}

// Builds a detached copy: the loader's work alone.
void BM_TemplateInstantiateDetached(benchmark::State& state) {
  TemplateScene scene;
  // The trial build runs outside the timed loop. It confirms the size and the absence of reported
  // problems, so a broken template is skipped rather than measured as a fast one.
  auto probe = vm::Templates::instantiateDetached("prefab/bench/Level200");
  if (!probe || countNodes(probe.get()) != 200 ||
      !vm::Templates::check("prefab/bench/Level200").empty()) {
    state.SkipWithError("the benchmark template does not build cleanly");
    return;
  }
  for (auto _ : state) {
    auto copy = vm::Templates::instantiateDetached("prefab/bench/Level200");
    // Keeps the optimiser from treating the copy as unused. The copy is released at the end of
    // each pass, so its destruction is part of the time.
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_TemplateInstantiateDetached)->Unit(benchmark::kMicrosecond);

// Builds a copy into the live scene (awake and onEnable included); destruction is not timed.
void BM_TemplateInstantiateLive(benchmark::State& state) {
  TemplateScene scene;
  vm::Node* canvas = vm::Engine::instance().canvas();
  for (auto _ : state) {
    vm::Node* copy = vm::Templates::instantiate("prefab/bench/Level200", canvas);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    vm::Node::destroy(copy);
    // Runs a frame after the destroy while the clock is stopped, so clean-up done by the frame
    // loop is not charged to the next copy.
    vm::Engine::instance().step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TemplateInstantiateLive)->Unit(benchmark::kMicrosecond);

}  // namespace
