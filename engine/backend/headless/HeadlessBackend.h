#pragma once
#include "Backend.h"

struct SDL_Surface;

namespace vm {

/// Draws with SDL's software renderer on an RGBA surface of the configured size. Needs no
/// display; input comes from scripts and tests through Input.
class HeadlessBackend final : public Backend {
 public:
  ~HeadlessBackend() override;
  bool open(const EngineConfig& config) override;
  void pollEvents() override {}
  SDL_Renderer* renderer() override { return renderer_; }
  void present() override;
  bool screenshot(const std::string& path) override;
  bool readPixels(FramePixels& out) override;
  Vec2 screenSize() const override;
  bool isHeadless() const override { return true; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace vm
