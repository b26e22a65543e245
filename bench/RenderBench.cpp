// One headless frame (update and render) of an interface of about 50 images and 10 texts:
// an SVG backdrop, a grid of SVG and flat tiles (a few turned) and lines of Chinese text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/src/render/Renderer.h"
#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"
#include "velmora/Text.h"

namespace {

vm::Node* place(vm::Node* parent, float x, float y, float w, float h) {
  auto n = vm::Node::create("n", true);
  n->setAnchors({0, 0}, {0, 0});
  n->setPivot({0, 0});
  n->setSizeDelta({w, h});
  n->setAnchoredPosition({x, y});
  n->setParent(parent);
  return n.get();
}

void buildScene(vm::Node* canvas) {
  place(canvas, 0, 0, 750, 1334)->addComponent<vm::Image>()->sprite =
      vm::Sprite::load("render/backdrop");
  // 48 tiles: a level-grid-like page of SVG buttons, plain quads and a few turned ones.
  for (int i = 0; i < 48; ++i) {
    float x = 30 + static_cast<float>(i % 6) * 118, y = 120 + static_cast<float>(i / 6) * 140;
    auto* img = place(canvas, x, y, 100, 100)->addComponent<vm::Image>();
    if (i % 2 == 0) img->sprite = vm::Sprite::load("render/badge");
    img->color = {0.3f + 0.01f * static_cast<float>(i), 0.6f, 0.9f, 1};
    if (i % 8 == 3) img->node()->setLocalRotation(15);
  }
  const char* lines[] = {
      "第1关", "脑洞谜题",         "金币 ×50",           "提示",      "跳过", "看视频",
      "设置",  "把苹果拖到篮子里", "后续关卡正在更新中", "获得25金币"};
  for (int i = 0; i < 10; ++i) {
    auto* t = place(canvas, 40, 1240 - static_cast<float>(i) * 10 - (i % 2) * 40, 670, 60)
                  ->addComponent<vm::Text>();
    t->text = lines[i];
    t->fontSize = 30 + i * 2;
  }
}

void BM_HeadlessFrame(benchmark::State& state) {
  vm::Log::setConsoleLevel(vm::LogKind::Exception);
  auto fixtures =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures";
  vm::Settings::instance().set("resource-dir", fixtures.string());
  vm::EngineConfig config;
  config.screenWidth = static_cast<int>(state.range(0));
  config.screenHeight = static_cast<int>(state.range(1));
  config.headless = true;
  auto& engine = vm::Engine::instance();
  engine.init(config);
  buildScene(engine.canvas());
  engine.step();  // the first frame fills the caches
  for (auto _ : state) engine.step();
  vm::RenderStats s = vm::Renderer::current()->stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["textures"] = static_cast<double>(s.spriteTextures + s.textTextures);
  engine.shutdown();
  vm::Settings::instance().reset();
}

BENCHMARK(BM_HeadlessFrame)->Args({750, 1334})->Args({1500, 2668})->Unit(benchmark::kMillisecond);

}  // namespace
