#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "velmora/Collider2D.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

namespace vm {

class Node;
class Rigidbody2D;

/// The shape a fixture was built from, in metres; a change rebuilds the fixture.
struct ShapeKey {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  Vec2 center{0, 0};
  Vec2 half{0, 0};
  float radius = 0;
  bool trigger = false;
  bool operator==(const ShapeKey&) const = default;
};

/// One collider's fixture on its node's body.
struct FixtureSlot {
  Collider2D* collider = nullptr;
  b2Fixture* fixture = nullptr;
  ShapeKey key;
};

/// The body of one node: its Rigidbody2D (if any) and the fixtures of its colliders. Records
/// are removed when their last component leaves the world, which happens in onDisable, before
/// the node can be freed.
struct BodyRecord {
  Node* node = nullptr;
  Ref<Node> nodeRef;
  Rigidbody2D* rigidbody = nullptr;
  std::vector<FixtureSlot> fixtures;
  b2Body* body = nullptr;
  bool interface = false;
  // The node's world pose as last seen or written; a difference means it was moved by hand.
  bool poseKnown = false;
  Vec2 nodePosition{0, 0};
  float nodeRotation = 0;
  // The body's pose right after the last write-back (or teleport).
  b2Vec2 bodyPosition{0, 0};
  float bodyAngle = 0;
  bool shapesDirty = true;
  bool massDirty = true;
  float appliedMass = 0;
};

}  // namespace vm
