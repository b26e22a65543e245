#include "velmora/Engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cassert>
#include <chrono>
#include <thread>

#include "Backend.h"
#include "SceneAccess.h"
#include "Subsystems.h"
#include "velmora/Camera.h"
#include "velmora/Input.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Time.h"

namespace vm {

Engine& Engine::instance() {
  static Engine e;
  return e;
}

void Engine::init(const EngineConfig& config) { init(config, createBackend(config.headless)); }

void Engine::init(const EngineConfig& config, std::unique_ptr<Backend> backend) {
  assert(!initialized_ && "Engine::init called twice");
  if (initialized_) return;
  config_ = config;
  backend_ = std::move(backend);
  if (backend_ && !backend_->open(config_)) {
    Log::error("backend could not open; falling back to headless drawing");
    backend_ = createBackend(true);
    config_.headless = true;
    // If headless drawing fails too, backend_ stays null: the engine still runs at the configured
    // screen size, and step and render skip their backend calls.
    if (backend_ && !backend_->open(config_)) backend_.reset();
  }
  if (backend_) {
    Vec2 s = backend_->screenSize();
    config_.screenWidth = static_cast<int>(s.x);
    config_.screenHeight = static_cast<int>(s.y);
  }
  Time::reset();
  Input::reset();
  Camera::reset();
  quitRequested_ = false;
  lazy_ = config_.headless && config_.lazyRendering;
  frameStale_ = false;
  framesDrawn_ = 0;
  root_ = Node::create("Scene");
  auto canvas = Node::create("Canvas", true);
  canvas_ = canvas.get();
  initialized_ = true;
  canvas->setParent(root_.get());
  layoutCanvas();
  installSubsystems(*this);
}

void Engine::shutdown() {
  if (!initialized_) return;
  SceneAccess::flushDestroyed();
  SceneAccess::destroyNow(root_.get());
  uninstallSubsystems(*this);
  hooks_.clear();
  endOfFrame_.clear();
  root_.reset();
  canvas_ = nullptr;
  backend_.reset();
  paused_ = false;
  initialized_ = false;
}

Node* Engine::root() const { return root_.get(); }
Node* Engine::canvas() const { return canvas_; }

Vec2 Engine::screenSize() const {
  return {static_cast<float>(config_.screenWidth), static_cast<float>(config_.screenHeight)};
}

float Engine::canvasScale() const { return static_cast<float>(config_.screenWidth) / kDesignWidth; }

void Engine::resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  config_.screenWidth = width;
  config_.screenHeight = height;
  layoutCanvas();
}

void Engine::layoutCanvas() {
  // The canvas scales with the screen width; its height in layout units follows the aspect.
  float scale = canvasScale();
  Vec2 screen = screenSize();
  canvas_->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  canvas_->setPivot({0.5f, 0.5f});
  // On a screen twice kDesignWidth wide the scale is 2, so a height of 1000 pixels becomes 500
  // layout units, which the local scale turns back into 1000.
  canvas_->setSizeDelta({kDesignWidth, screen.y / scale});
  canvas_->setLocalScale({scale, scale});
  canvas_->setLocalPosition({screen.x / 2, screen.y / 2});
}

int Engine::addPhaseHook(FramePhase phase, std::function<void()> fn) {
  hooks_.push_back({nextHookId_, phase, std::move(fn)});
  return nextHookId_++;
}

void Engine::removePhaseHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::runAtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

void Engine::runPhase(FramePhase phase) {
  // Indexing survives a hook adding another, which could invalidate iterators; the newcomer runs
  // in this same pass if its phase matches.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase) continue;
    auto fn = hooks_[i].fn;  // a hook may add or remove hooks
    guarded("frame phase", fn);
  }
}

namespace {
std::vector<Component*> gTickList;

void collect(Node* n) {
  if (!n->activeSelf() || n->destroyQueued()) return;
  for (auto& c : n->components()) gTickList.push_back(c.get());
  for (auto& ch : n->children()) collect(ch.get());
}
}  // namespace

void Engine::updateComponents(bool late) {
  // The list is a snapshot: components added during the pass wait for the next one, and the late
  // pass collects again.
  gTickList.clear();
  collect(root_.get());
  // Nodes are freed only at the end of the frame, so these pointers stay valid meanwhile.
  for (size_t i = 0; i < gTickList.size(); ++i) SceneAccess::tick(gTickList[i], late);
}

void Engine::step(float dt) {
  assert(initialized_ && "Engine::step before init");
  if (!initialized_) return;
  // A negative dt asks for a fixed step of 1/60 second; zero passes through unchanged.
  if (dt < 0) dt = 1.0f / 60.0f;
  Time::advance(dt);
  // Polling must come before beginFrame, which turns the reports gathered since the last frame
  // into this frame's edges.
  if (backend_) backend_->pollEvents();
  Input::beginFrame();
  runPhase(FramePhase::Input);
  runPhase(FramePhase::Physics);
  updateComponents(false);
  runPhase(FramePhase::Update);
  runPhase(FramePhase::Routines);
  updateComponents(true);
  runPhase(FramePhase::LateUpdate);
  // Drawing changes nothing in the scene, so a frame nobody looks at need not be drawn. What
  // happens after the draw (deferred destruction, end-of-frame calls) would change a late
  // drawing of this frame: such frames are drawn now.
  frameStale_ = true;
  if (!lazy_ || SceneAccess::destroyPending() || !endOfFrame_.empty()) render();
  runPhase(FramePhase::EndOfFrame);
  SceneAccess::flushDestroyed();
  // Moved out first, so a call queued by one of these lands in the emptied list and waits for the
  // next frame's end.
  auto pending = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& fn : pending) guarded("end of frame", fn);
}

void Engine::render() {
  runPhase(FramePhase::Render);
  if (backend_) backend_->present();
  frameStale_ = false;
  ++framesDrawn_;
}

void Engine::ensureRendered() {
  if (initialized_ && frameStale_) render();
}

void Engine::setLazyRendering(bool lazy) {
  lazy_ = lazy && config_.headless;
  if (!lazy_) ensureRendered();
}

bool Engine::loopPass(float dt) {
  if (!paused_) {
    step(dt);
    return true;
  }
  if (backend_) backend_->waitForEvents(kPausedWaitMs);
  return false;
}

void Backend::waitForEvents(int maxMs) {
  std::this_thread::sleep_for(std::chrono::milliseconds(maxMs));
  pollEvents();
}

#ifdef __EMSCRIPTEN__
namespace {
// Main-thread milliseconds of the last frames, for the page's measurements (velmora_frame_ms).
constexpr int kFrameRing = 240;
double gFrameMs[kFrameRing];
long long gFramesTimed = 0;
}  // namespace

// The browser owns the loop: a frame on each of its animation frames, and control goes back to
// the page in between (a loop of our own would freeze the tab). It never returns: what the
// caller keeps on its stack must not be needed any more.
void Engine::run() {
  static std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  emscripten_set_main_loop(
      [] {
        Engine& e = Engine::instance();
        if (e.quitRequested_) {
          emscripten_cancel_main_loop();
          return;
        }
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (e.paused()) return;  // a hidden page: no frame, as a window in the background
        double started = emscripten_get_now();
        e.step(std::clamp(dt, 0.0f, 0.1f));
        gFrameMs[gFramesTimed++ % kFrameRing] = emscripten_get_now() - started;
      },
      0, 1);
}
#else
void Engine::run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!quitRequested_) {
    auto frameStart = clock::now();
    float dt = std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    dt = std::clamp(dt, 0.0f, 0.1f);  // a stall (debugger, drag of the window) is not a leap
    if (!loopPass(dt)) {
      last = clock::now();  // the time in the background is no frame time
      continue;
    }
    if (config_.targetFps > 0) {
      auto budget = std::chrono::duration<double>(1.0 / config_.targetFps);
      auto spent = clock::now() - frameStart;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
}
#endif

void Engine::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  std::vector<Component*> all;
  std::vector<Node*> stack{root_.get()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    for (auto& c : n->components()) all.push_back(c.get());
    for (auto& ch : n->children()) stack.push_back(ch.get());
  }
  for (Component* c : all)
    guarded(SceneAccess::describe(c, "onApplicationPause"), [&] { c->onApplicationPause(paused); });
}

}  // namespace vm

#ifdef __EMSCRIPTEN__
// The last frames' main-thread time: how many are kept (at most 240), then index 0 the oldest.
extern "C" EMSCRIPTEN_KEEPALIVE double velmora_frame_ms(int index) {
  long long kept = std::min<long long>(vm::gFramesTimed, vm::kFrameRing);
  if (index < 0) return static_cast<double>(kept);
  if (index >= kept) return -1;
  return vm::gFrameMs[(vm::gFramesTimed - kept + index) % vm::kFrameRing];
}
#endif
