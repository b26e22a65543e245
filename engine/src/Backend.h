#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "velmora/Engine.h"
#include "velmora/Math.h"

struct SDL_Renderer;

namespace vm {

/// A frame read back from a backend: RGBA bytes, rows from the top of the screen down.
struct FramePixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  /// The pixel at screen position (x, y), origin bottom-left like Input and the canvas;
  /// transparent black outside the frame.
  std::array<uint8_t, 4> at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                static_cast<size_t>(x)) *
               4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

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
  /// While the game is paused: waits up to `maxMs` for an event, then handles what came.
  virtual void waitForEvents(int maxMs);
  virtual SDL_Renderer* renderer() = 0;
  /// Shows the drawn frame (window) or keeps it for screenshots (headless).
  virtual void present() = 0;
  /// Writes the last frame as PNG.
  virtual bool screenshot(const std::string& path) = 0;
  /// Reads the last frame back (tests, screenshots); false when the backend cannot.
  virtual bool readPixels(FramePixels& /*out*/) { return false; }
  /// The renderer found this frame identical to the one already in the frame buffer and drew
  /// nothing: the next present() may skip its work.
  virtual void frameUnchanged() {}
  /// Whether the renderer may skip drawing a frame identical to the last one (a window keeps
  /// its frame texture between frames; a headless surface is read by anyone at any time).
  virtual bool keepsUnchangedFrames() const { return false; }
  /// Changes when the graphics device lost every texture's content (Android context loss);
  /// whoever caches textures makes them again.
  virtual int textureGeneration() const { return 0; }
  /// Whether the window shows the configured icon (false where there is no window).
  virtual bool hasIcon() const { return false; }
  virtual Vec2 screenSize() const = 0;
  virtual bool isHeadless() const = 0;
};

/// Creates the window backend (SDL video) or the headless one.
std::unique_ptr<Backend> createBackend(bool headless);

}  // namespace vm
