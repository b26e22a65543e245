/*
 * Boots and stops the whole game inside the test process. Engine, settings, app registrations and
 * game singletons are shared by the process, so a start first stops the previous run and resets
 * that state, then writes the settings, initialises the engine and builds the scene. The data
 * directory spans the object's whole life, which is how a restart finds the files saved earlier.
 * Stepping and node lookups depend on running_ and do nothing or give null while the engine is
 * down.
 */
#include "support/GameBoot.h"

#include <stdlib.h>

#include <filesystem>

#include "app/MainView.h"
#include "core/EventBus.h"
#include "core/GameManager.h"
#include "core/GameTool.h"
#include "core/MainThreadTaskQueue.h"
#include "core/TimeTool.h"
#include "home/GameView.h"
#include "home/MainScene.h"
#include "services/ADTool.h"
#include "ui/BaseDialog.h"
#include "ui/BaseScene.h"
#include "ui/SceneTool.h"
#include "velmora/AndroidBridge.h"
#include "velmora/App.h"
#include "velmora/Camera.h"
#include "velmora/Device.h"
#include "velmora/Engine.h"
#include "velmora/Settings.h"
#include "velmora/Time.h"

namespace fs = std::filesystem;

namespace vmtest {
namespace {

// Nothing listens on the discard port of the loopback interface: a request there fails at
// once instead of reaching a devserver some other run left behind.
constexpr const char* kClosedServer = "http://127.0.0.1:9";

// Process-wide state a new run of the app starts without.
void resetProcessState() {
  GameManager::ResetForTests();
  EventBus::ResetForTests();
  MainThreadTaskQueue::ResetForTests();
  TimeTool::ResetForTests();
  GameTool::viewScale = 0;
  vm::Camera::reset();
  BaseScene::ResetForTests();
  BaseDialog::ResetForTests();
  SceneTool::ResetForTests();
  ADTool::ResetForTests();
  GameView::img_sgold = nullptr;
  vm::Device::clearOpenedUrls();
  vm::AndroidBridge::clearCalls();
}

}  // namespace

GameBoot::GameBoot(GameBootOptions options) : options_(std::move(options)) {
  // mkdtemp replaces the six X's in place, so it needs a writable buffer. If it fails, dataDir_
  // stays empty and the destructor has nothing to remove.
  std::string pattern = (fs::temp_directory_path() / "velmora-game-XXXXXX").string();
  if (mkdtemp(pattern.data())) dataDir_ = pattern;
  // Tests never open a sound device or a display.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
}

GameBoot::~GameBoot() {
  shutdown();
  // With an error_code, a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  if (!dataDir_.empty()) fs::remove_all(dataDir_, ec);
}

bool GameBoot::start(int frameCount) {
  shutdown();
  resetProcessState();
  vm::Settings& settings = vm::Settings::instance();
  settings.reset();
  settings.set("time-server", kClosedServer);
  settings.set("report-server", kClosedServer);
  settings.set("data-dir", dataDir_);
  for (auto& [key, value] : options_.settings) settings.set(key, value);

  vm::EngineConfig config;
  config.screenWidth = options_.width;
  config.screenHeight = options_.height;
  config.headless = true;
  vm::Engine::instance().init(config);
  // Set before the scene is built, so that after a failed build shutdown() still stops the engine.
  running_ = true;
  vm::App::clearRegistrations();
  MainScene::registerWithApp();
  if (!vm::App::buildScene()) return false;
  frames(frameCount);
  return true;
}

bool GameBoot::restart(int frameCount) { return start(frameCount); }

// Returns early when nothing runs, so start() and the destructor can call it unconditionally.
void GameBoot::shutdown() {
  if (!running_) return;
  running_ = false;
  vm::Engine::instance().shutdown();
  vm::App::clearRegistrations();
  resetProcessState();
}

void GameBoot::frames(int count) {
  for (int i = 0; i < count && running_; ++i) vm::Engine::instance().step(1.0f / 60.0f);
}

vm::ScriptResult GameBoot::script(const std::string& text) {
  vm::ScriptRunner runner;
  return runner.run(text, dataDir_, "test script");
}

nlohmann::ordered_json GameBoot::dump() const { return vm::ScriptRunner::dump(); }

bool GameBoot::quitRequested() const { return running_ && vm::Engine::instance().quitRequested(); }

vm::Node* GameBoot::sceneRoot() const {
  if (!running_) return nullptr;
  return vm::Engine::instance().canvas();
}

MainView* GameBoot::mainView() const { return find<MainView>(); }

vm::Node* GameBoot::node(const std::string& path) const {
  vm::Node* root = sceneRoot();
  return root ? root->find(path) : nullptr;
}

}  // namespace vmtest
