#pragma once
#include <functional>

namespace vm {

/// Whether a window should skip SDL's OpenGL renderer. When the only OpenGL the machine can
/// give is a software rasteriser (llvmpipe, softpipe), creating it costs close to 100 ms and
/// each frame burns more CPU than SDL's own software renderer, which draws the same pixels.
class RendererChoice {
 public:
  /// Reads one environment variable; nullptr when it is not set.
  using Env = std::function<const char*(const char*)>;

  /// True when OpenGL can only be software: Mesa is told to draw in software, or there is no
  /// GPU device node (`gpuPresent` false). A renderer named in SDL_RENDER_DRIVER always wins.
  static bool preferSoftware(const Env& env, bool gpuPresent);
  /// The same for this process and machine.
  static bool preferSoftware();
  /// True when a GPU device node exists (/dev/dri render or card nodes, /dev/nvidia0).
  static bool gpuPresent();
};

}  // namespace vm
