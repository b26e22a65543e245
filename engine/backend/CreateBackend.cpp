/*
 * Creates the backend the caller will own: headless on request, otherwise the one built in, web
 * under Emscripten or window elsewhere.
 */
#include "Backend.h"
#include "headless/HeadlessBackend.h"
#ifdef __EMSCRIPTEN__
#include "web/WebBackend.h"
#else
#include "sdl/WindowBackend.h"
#endif

namespace vm {

std::unique_ptr<Backend> createBackend(bool headless) {
  if (headless) return std::make_unique<HeadlessBackend>();
#ifdef __EMSCRIPTEN__
  return std::make_unique<WebBackend>();
#else
  return std::make_unique<WindowBackend>();
#endif
}

}  // namespace vm
