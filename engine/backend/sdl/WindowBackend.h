#pragma once
#include "Backend.h"
#include "sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Texture;
union SDL_Event;

namespace vm {

/// A resizable desktop window. The game draws into a frame texture of the configured aspect,
/// which is letterboxed into the window on present; the mouse is the finger and the keyboard
/// stands in for the motion sensor.
class WindowBackend final : public Backend {
 public:
  ~WindowBackend() override;
  bool open(const EngineConfig& config) override;
  void pollEvents() override;
  void waitForEvents(int maxMs) override;
  SDL_Renderer* renderer() override { return renderer_; }
  void present() override;
  bool screenshot(const std::string& path) override;
  bool readPixels(FramePixels& out) override;
  Vec2 screenSize() const override {
    return {static_cast<float>(box_.w), static_cast<float>(box_.h)};
  }
  bool isHeadless() const override { return false; }
  int textureGeneration() const override { return textureGeneration_; }
  void frameUnchanged() override { unchanged_ = true; }
  bool keepsUnchangedFrames() const override { return true; }

  /// Handles one SDL event (pollEvents feeds every pending one through here).
  void handleEvent(const SDL_Event& event);
  /// Where the frame sits in the window's drawable area.
  const Letterbox& letterbox() const { return box_; }
  SDL_Window* window() const { return window_; }
  /// F11: between a window and the whole screen (the frame stays letterboxed).
  void toggleFullscreen();
  /// Whether the video driver SDL started shows its windows to someone.
  static bool isRealDisplay();
  bool hasIcon() const override { return hasIcon_; }

 private:
  bool layout();
  void outputSize(int& w, int& h) const;
  Vec2 toFrame(int x, int y) const;
  void setPaused(bool paused);
  void setIcon(const std::string& file);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  Letterbox box_;
  int aspectW_ = 750, aspectH_ = 1334;
  int textureGeneration_ = 0;
  bool videoStarted_ = false;
  bool unchanged_ = false;  // the frame texture already holds this frame
  bool exposed_ = true;     // the window must be shown again even so
  bool hasIcon_ = false;
};

}  // namespace vm
