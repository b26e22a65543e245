/*
 * Scales and centres canvas positions on their way to and from Box2D, and passes world positions
 * through unchanged.
 */
#include "PhysicsSpace.h"

#include "velmora/Engine.h"
#include "velmora/Node.h"

namespace vm {

bool PhysicsSpace::isInterface(const Node* node) {
  Node* canvas = Engine::instance().canvas();
  return canvas && node && (node == canvas || canvas->isAncestorOf(node));
}

float PhysicsSpace::metresPerUnit(bool interface) {
  if (!interface) return 1;
  return 1.0f / (Engine::instance().canvasScale() * kLayoutUnitsPerMetre);
}

Vec2 PhysicsSpace::toMetres(bool interface, Vec2 p) {
  if (!interface) return p;
  // On an 800 by 600 screen with canvas scale 2, pixel (600, 300) becomes (200, 0) / 200, or (1,
  // 0) metres.
  return (p - Engine::instance().screenSize() / 2) * metresPerUnit(true);
}

Vec2 PhysicsSpace::toWorld(bool interface, Vec2 m) {
  if (!interface) return m;
  return m / metresPerUnit(true) + Engine::instance().screenSize() / 2;
}

}  // namespace vm
