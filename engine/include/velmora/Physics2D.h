#pragma once
#include <limits>
#include <vector>

#include "velmora/Math.h"

namespace vm {

class Collider2D;
class Node;

/// The result of a ray cast; false when nothing was hit.
struct RaycastHit2D {
  /// The collider hit; null when nothing was.
  Collider2D* collider = nullptr;
  /// Hit point in physics metres.
  Vec2 point{0, 0};
  /// Surface normal at the hit point, unit length.
  Vec2 normal{0, 0};
  /// Distance from the ray's origin in metres.
  float distance = 0;
  /// True when something was hit.
  explicit operator bool() const { return collider != nullptr; }
};

/// The 2D physics world: global settings, coordinate conversion and queries. The world steps
/// at a fixed 0.02 s from the frame loop. Physics units are metres: on the interface canvas
/// one metre is 100 layout units (measured from the canvas centre, so the simulation does not
/// depend on the screen size); for world-space nodes one metre is one world unit.
class Physics2D {
 public:
  /// Gravity in metres per second squared; (0, -9.81) at start.
  static Vec2 gravity();
  /// Sets gravity and wakes every resting dynamic body so it feels the change.
  static void setGravity(Vec2 g);

  /// Whether queries (points, rays, the pointer) see trigger colliders; true at start.
  static bool queriesHitTriggers();
  /// Sets whether queries see trigger colliders.
  static void setQueriesHitTriggers(bool hit);

  /// The topmost (drawn last) collider containing the point in metres, or null.
  static Collider2D* overlapPoint(Vec2 metres);
  /// Every collider containing the point, topmost first.
  static std::vector<Collider2D*> overlapPointAll(Vec2 metres);
  /// The topmost collider under a screen point (pixels): interface colliders take the point
  /// on the canvas, world colliders through the camera. This is what the pointer hits.
  static Collider2D* overlapScreenPoint(Vec2 screenPixels);
  /// The first collider along the ray from `origin` in `direction` (metres).
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction,
                              float distance = std::numeric_limits<float>::infinity());

  /// Converts a world position of `node` (screen pixels for interface nodes, world units
  /// otherwise) to physics metres, and back.
  static Vec2 toPhysics(const Node* node, Vec2 worldPosition);
  /// Converts physics metres to a world position of `node` (toPhysics undone).
  static Vec2 fromPhysics(const Node* node, Vec2 metres);

  /// Fixed steps taken since the engine started (tests and tools).
  static int stepCount();
  /// Seconds of one physics step.
  static constexpr float kFixedStep = 0.02f;
  /// At most this many steps per frame; a longer frame drops the remainder.
  static constexpr int kMaxStepsPerFrame = 5;
};

}  // namespace vm
