/*
 * Decides from environment variables and device nodes whether SDL's software renderer should be
 * tried first. The rule takes its environment as a function, so it can run on made-up values; the
 * form without arguments feeds it getenv and the real device check.
 */
#include "sdl/RendererChoice.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vm {

bool RendererChoice::preferSoftware(const Env& env, bool gpuPresent) {
  auto value = [&](const char* name) {
    const char* v = env(name);
    return std::string(v ? v : "");
  };
  if (!value("SDL_RENDER_DRIVER").empty()) return false;  // the user picked one
  std::string forced = value("LIBGL_ALWAYS_SOFTWARE");
  if (!forced.empty() && forced != "0" && forced != "false") return true;
  std::string gallium = value("GALLIUM_DRIVER");
  if (gallium == "llvmpipe" || gallium == "softpipe" || gallium == "swr") return true;
  return !gpuPresent;
}

bool RendererChoice::gpuPresent() {
#ifdef __linux__
  namespace fs = std::filesystem;
  // With error codes, a missing /dev/dri does not throw: the loop is skipped and the answer is
  // false.
  std::error_code ec;
  if (fs::exists("/dev/nvidia0", ec)) return true;
  fs::directory_iterator it("/dev/dri", ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
#else
  return true;  // elsewhere OpenGL comes with the system's graphics driver
#endif
}

bool RendererChoice::preferSoftware() {
  return preferSoftware([](const char* name) { return std::getenv(name); }, gpuPresent());
}

}  // namespace vm
