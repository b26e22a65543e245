/*
 * Builds the chosen backend unopened; the caller owns it and calls open next.
 */
#include "Backend.h"
#include "headless/HeadlessBackend.h"
#include "sdl/WindowBackend.h"

namespace vm {

std::unique_ptr<Backend> createBackend(bool headless) {
  if (headless) return std::make_unique<HeadlessBackend>();
  return std::make_unique<WindowBackend>();
}

}  // namespace vm
