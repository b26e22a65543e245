#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "velmora/Math.h"

namespace vm {

class Node;
class Backend;

/// Phases of one frame, in order.
enum class FramePhase { Input, Physics, Update, Routines, LateUpdate, Render, EndOfFrame };

struct EngineConfig {
  int screenWidth = 750;  ///< pixels
  int screenHeight = 1334;
  bool headless = true;
  /// Headless only: draw a frame only when its pixels are read (a screenshot, a pixel check),
  /// exactly as it would have been drawn at the end of its step. Off: draw every frame.
  bool lazyRendering = true;
  std::string title = "Velmora";
  /// A PNG the window shows as its icon; "" for none.
  std::string iconFile;
  int targetFps = 60;
};

/// The frame loop and the scene. One per process.
class Engine {
 public:
  static Engine& instance();

  /// Starts the engine on the backend the config asks for (window or headless surface).
  void init(const EngineConfig& config);
  /// Starts the engine on a given backend.
  void init(const EngineConfig& config, std::unique_ptr<Backend> backend);
  /// Destroys the scene and the backend.
  void shutdown();
  bool initialized() const { return initialized_; }

  /// The scene root (world space). The interface canvas is a child of it.
  Node* root() const;
  /// The interface root: a rect node sized to the screen in layout units.
  Node* canvas() const;

  /// Runs one frame: input, physics, update, routines and tweens, late update, render,
  /// deferred destruction. `dt` is the frame's game time in seconds; < 0 means 1/60 s. The
  /// window's run() passes the real time since its last frame.
  void step(float dt = -1);
  /// Runs frames until quit() (window loop, capped at the target frame rate).
  void run();
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  Vec2 screenSize() const;
  /// Pixels per layout unit (screen width / 750).
  float canvasScale() const;
  /// Changes the screen size (window resize); relayouts the canvas.
  void resize(int width, int height);
  Backend* backend() const { return backend_.get(); }
  bool headless() const { return config_.headless; }
  void setTargetFps(int fps) { config_.targetFps = fps; }
  int targetFps() const { return config_.targetFps; }

  /// Adds work to a frame phase; subsystems install themselves this way. Returns an id.
  int addPhaseHook(FramePhase phase, std::function<void()> fn);
  void removePhaseHook(int id);
  /// Runs once after the current frame (end of frame), e.g. for work queued by callbacks.
  void runAtEndOfFrame(std::function<void()> fn);

  /// Draws the last stepped frame if it was left undrawn (lazy headless rendering); every
  /// read of the frame's pixels calls this first.
  void ensureRendered();
  /// Whether frames are drawn only when read.
  bool lazyRendering() const { return lazy_; }
  void setLazyRendering(bool lazy);
  /// Frames drawn since init (benchmarks, tests).
  long long framesDrawn() const { return framesDrawn_; }

  /// Sends the game to the background or brings it back, as a phone does when another app
  /// takes the screen: every component hears onApplicationPause, and while paused the window
  /// loop runs no frame (nothing updates or is drawn, game time stands still) and only waits
  /// for the window's events. The window backend and the web backend both pause through here;
  /// asking for the state it is in does nothing.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  /// One pass of the window loop: a frame of `dt` seconds, or while paused a wait of at most
  /// kPausedWaitMs for window events (one may resume the game). True when a frame ran.
  bool loopPass(float dt);
  static constexpr int kPausedWaitMs = 100;

  static constexpr float kDesignWidth = 750;
  static constexpr float kDesignHeight = 1334;

 private:
  Engine() = default;
  void runPhase(FramePhase phase);
  void updateComponents(bool late);
  void layoutCanvas();

  EngineConfig config_;
  std::unique_ptr<Backend> backend_;
  std::shared_ptr<Node> root_;
  Node* canvas_ = nullptr;
  bool initialized_ = false;
  bool quitRequested_ = false;
  bool lazy_ = false;
  bool paused_ = false;
  bool frameStale_ = false;  // the last step's frame is not drawn yet
  long long framesDrawn_ = 0;
  void render();
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  std::vector<std::function<void()>> endOfFrame_;
  int nextHookId_ = 1;
};

}  // namespace vm
