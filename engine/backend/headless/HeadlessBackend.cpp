/*
 * Renders into a surface in memory through SDL's software renderer, so that surface is the frame.
 * open makes the surface first and then the renderer on top of it; screenshot and readPixels call
 * the engine's ensureRendered, flush the renderer and pass the surface to the PNG or byte copy
 * helper.
 */
#include "headless/HeadlessBackend.h"

#include <SDL.h>

#include "FrameFile.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"

namespace vm {

HeadlessBackend::~HeadlessBackend() {
  // The renderer draws into the surface, so it has to go first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::open(const EngineConfig& config) {
  if (config.screenWidth <= 0 || config.screenHeight <= 0) {
    Log::error("headless screen size must be positive");
    return false;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, config.screenWidth, config.screenHeight, 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::error(std::string("headless surface not created: ") + SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::error(std::string("software renderer not created: ") + SDL_GetError());
    return false;
  }
  return true;
}

void HeadlessBackend::present() {
  // The surface is the frame; flushing makes it complete for screenshots taken between frames.
  if (renderer_) SDL_RenderFlush(renderer_);
}

bool HeadlessBackend::screenshot(const std::string& path) {
  if (!surface_) return false;
  Engine::instance().ensureRendered();
  // SDL may queue draw calls; unflushed ones would be absent from the picture.
  SDL_RenderFlush(renderer_);
  return writePng(surface_, path);
}

bool HeadlessBackend::readPixels(FramePixels& out) {
  if (!surface_) return false;
  Engine::instance().ensureRendered();
  SDL_RenderFlush(renderer_);
  return readSurface(surface_, out);
}

Vec2 HeadlessBackend::screenSize() const {
  if (!surface_) return {0, 0};
  return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

}  // namespace vm
