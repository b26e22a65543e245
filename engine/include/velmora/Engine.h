#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "velmora/Math.h"

namespace vm {

class Node;
class Backend;

/// Phases of one frame, in order. Components' update runs between Physics and Update,
/// lateUpdate between Routines and LateUpdate; deferred destruction follows EndOfFrame.
/// Render runs when the frame is drawn (with lazy headless drawing: when its pixels are read).
enum class FramePhase { Input, Physics, Update, Routines, LateUpdate, Render, EndOfFrame };

/// How Engine::init starts the engine. The defaults are a headless 750 × 1334 run, the design
/// size, at 60 frames per second.
struct EngineConfig {
  /// Screen width in pixels (default 750). A window opens at this size, shrunk to fit the
  /// desktop, and keeps this aspect when resized; headless, the frame is exactly this wide.
  int screenWidth = 750;
  /// Screen height in pixels (default 1334); see screenWidth.
  int screenHeight = 1334;
  /// True (default): draw into an off-screen surface (tests, demo, scripts); false: open a
  /// window, falling back to headless, with an error in the log, when none can be opened.
  bool headless = true;
  /// Headless only: draw a frame only when its pixels are read (a screenshot, a pixel check),
  /// exactly as it would have been drawn at the end of its step. Off: draw every frame.
  bool lazyRendering = true;
  /// The window's title (default "Velmora"); unused headless.
  std::string title = "Velmora";
  /// A PNG the window shows as its icon; "" for none.
  std::string iconFile;
  /// Frames per second that run() is capped at (default 60; 0 or less: no cap). Headless
  /// step() calls ignore it: each advances 1/60 s, however fast they run.
  int targetFps = 60;
};

/// The frame loop and the scene. One per process.
class Engine {
 public:
  /// The one engine (created on first use, started by init).
  static Engine& instance();

  /// Starts the engine on the backend the config asks for (window or headless surface).
  void init(const EngineConfig& config);
  /// Starts the engine on a given backend.
  void init(const EngineConfig& config, std::unique_ptr<Backend> backend);
  /// Destroys the scene and the backend.
  void shutdown();
  /// Between init and shutdown.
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
  /// Asks run() to stop after the current frame (the window's close button does this).
  void quit() { quitRequested_ = true; }
  /// Whether quit() was called since init.
  bool quitRequested() const { return quitRequested_; }

  /// The screen (window's frame or headless surface) in pixels.
  Vec2 screenSize() const;
  /// Pixels per layout unit (screen width / 750).
  float canvasScale() const;
  /// Changes the screen size (window resize); relayouts the canvas.
  void resize(int width, int height);
  /// The platform backend (window, headless or web), null only when none could open.
  Backend* backend() const { return backend_.get(); }
  /// Whether the engine draws off screen (also after a window failed to open).
  bool headless() const { return config_.headless; }
  /// Changes run()'s frame cap (frames per second; 0: none).
  void setTargetFps(int fps) { config_.targetFps = fps; }
  /// run()'s frame cap (0 or below: none).
  int targetFps() const { return config_.targetFps; }

  /// Adds work to a frame phase; subsystems install themselves this way. Returns an id.
  int addPhaseHook(FramePhase phase, std::function<void()> fn);
  /// Removes the hook `id`; an unknown id does nothing.
  void removePhaseHook(int id);
  /// Runs once after the current frame (end of frame), e.g. for work queued by callbacks.
  void runAtEndOfFrame(std::function<void()> fn);

  /// Draws the last stepped frame if it was left undrawn (lazy headless rendering); every
  /// read of the frame's pixels calls this first.
  void ensureRendered();
  /// Whether frames are drawn only when read.
  bool lazyRendering() const { return lazy_; }
  /// Turns lazy drawing on (headless only; a window draws every frame) or off (drawing the
  /// last frame at once if it was left undrawn).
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

  /// The interface's design width in layout units: the canvas is this wide on any screen.
  static constexpr float kDesignWidth = 750;
  /// The design height in layout units (the canvas's height follows the screen's aspect).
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
