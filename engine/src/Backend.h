#pragma once
#include <string>

#include "velmora/Engine.h"
#include "velmora/Math.h"

struct SDL_Renderer;

namespace vm {

/// What the engine needs from a platform: a place to draw and a source of input. The window
/// backend draws with an accelerated SDL_Renderer; the headless one with a software renderer
/// on a surface. Both draw the same frame.
class Backend {
 public:
  virtual ~Backend() = default;
  /// Opens the window or surface; false (with an error logged) when impossible.
  virtual bool open(const EngineConfig& config) = 0;
  /// Feeds Input from the platform's events; asks the engine to quit or resize as needed.
  virtual void pollEvents() = 0;
  virtual SDL_Renderer* renderer() = 0;
  /// Shows the drawn frame (window) or keeps it for screenshots (headless).
  virtual void present() = 0;
  /// Writes the last frame as PNG.
  virtual bool screenshot(const std::string& path) = 0;
  virtual Vec2 screenSize() const = 0;
  virtual bool isHeadless() const = 0;
};

/// Creates the window backend (SDL video) or the headless one.
std::unique_ptr<Backend> createBackend(bool headless);

}  // namespace vm
