#pragma once
#include "Backend.h"
#include "Fingers.h"
#include "sdl/WindowBackend.h"

namespace vm {

/// The browser: SDL's canvas window (letterboxed frame, backing store at the device pixel ratio,
/// followed through resizes and rotations), with what a phone's browser adds: several fingers,
/// the back gesture, and a hidden page pausing the game.
class WebBackend final : public Backend {
 public:
  WebBackend();
  ~WebBackend() override;
  bool open(const EngineConfig& config) override;
  void pollEvents() override;
  SDL_Renderer* renderer() override { return window_.renderer(); }
  void present() override;
  bool screenshot(const std::string& path) override { return window_.screenshot(path); }
  bool readPixels(FramePixels& out) override { return window_.readPixels(out); }
  Vec2 screenSize() const override { return window_.screenSize(); }
  bool isHeadless() const override { return false; }
  int textureGeneration() const override { return window_.textureGeneration(); }
  void frameUnchanged() override { window_.frameUnchanged(); }
  bool keepsUnchangedFrames() const override { return true; }

  /// The page asks for the back key (its history entry was popped).
  static void requestBack();
  /// The page was hidden or shown again.
  static void setPageHidden(bool hidden);
  /// Frames presented since the start (the page's `ready` waits for the first).
  static long long framesPresented();

 private:
  WindowBackend window_;
  Fingers fingers_;
  bool backHeld_ = false;
};

}  // namespace vm
