/*
 * Converts between world units and screen pixels through one process-wide view centre and size,
 * using the engine's current screen size on every call.
 */
#include "velmora/Camera.h"

#include "velmora/Engine.h"

namespace vm {
namespace {
float gSize = Camera::kDesignOrthographicSize;
Vec2 gPos{0, 0};
}  // namespace

float Camera::orthographicSize() { return gSize; }
void Camera::setOrthographicSize(float size) { gSize = size > 0 ? size : gSize; }
Vec2 Camera::position() { return gPos; }
void Camera::setPosition(Vec2 p) { gPos = p; }
// The size is half the visible height: size 5 on a 1000-pixel-high screen gives 1000 / 10 = 100
// pixels per unit.
float Camera::pixelsPerUnit() { return Engine::instance().screenSize().y / (2 * gSize); }

Vec2 Camera::worldToScreen(Vec2 w) {
  Vec2 screen = Engine::instance().screenSize();
  return (w - gPos) * pixelsPerUnit() + screen / 2;
}

Vec2 Camera::screenToWorld(Vec2 s) {
  Vec2 screen = Engine::instance().screenSize();
  return (s - screen / 2) / pixelsPerUnit() + gPos;
}

void Camera::reset() {
  gSize = kDesignOrthographicSize;
  gPos = {0, 0};
}

}  // namespace vm
