#include "home/BottomAnchor.h"

#include "velmora/Camera.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"

float BottomAnchor::layoutUnitsPerWorldUnit() {
  // Pixels per world unit over pixels per layout unit. The camera keeps the design's world
  // width, so this is 100 on every screen shape.
  return vm::Camera::pixelsPerUnit() / vm::Engine::instance().canvasScale();
}

void BottomAnchor::restOnBottomEdge(vm::Node& bg) {
  // The camera's half height h is half the visible height in world units; scaled to layout
  // units it is half the canvas height, so (0, -h) from the centre of a full-screen parent is
  // the screen's bottom edge, where the picture's bottom pivot goes.
  float h = vm::Camera::orthographicSize();
  bg.setAnchoredPosition({0, -h * layoutUnitsPerWorldUnit()});
}
