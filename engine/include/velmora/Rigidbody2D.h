#pragma once
#include "velmora/Component.h"
#include "velmora/Math.h"

namespace vm {

struct BodyRecord;

/// How a body moves.
enum class BodyType {
  Dynamic = 0,    ///< moved by gravity, velocity and contacts
  Kinematic = 1,  ///< moved only by its velocity; pushes dynamic bodies
  Static = 2      ///< never moves by itself
};

/// A 2D body for the colliders on its node. The fields may be changed at any time; the world
/// picks the changes up before its next step. The node and the body follow each other: a node
/// moved by hand teleports its body, and a simulated moving body writes its node's world
/// position and rotation after each step. Velocities are in physics units (metres: one world
/// unit, or 100 layout units on the interface canvas).
class Rigidbody2D : public Component {
 public:
  /// Leaves the world when still in it (a body freed without its onDisable).
  ~Rigidbody2D() override;

  /// How the body moves.
  BodyType bodyType = BodyType::Dynamic;
  /// False takes the body out of the simulation: it neither moves nor touches anything.
  bool simulated = true;
  /// Multiplies the world's gravity for this body.
  float gravityScale = 1;
  /// Total mass in kg; 0 takes it from the colliders' areas (1 kg per square metre).
  float mass = 0;
  /// Keeps the body from turning.
  bool freezeRotation = false;
  /// Linear damping (slows movement).
  float drag = 0;
  /// Angular damping (slows turning).
  float angularDrag = 0.05f;

  /// Linear velocity in metres per second.
  Vec2 velocity() const;
  /// Sets the linear velocity (a non-zero one wakes the body); kept while out of the world.
  void setVelocity(Vec2 v);
  /// Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  /// Sets the angular velocity (a non-zero one wakes the body); kept while out of the world.
  void setAngularVelocity(float degreesPerSecond);
  /// True while the body is in the world and moving (not asleep).
  bool isAwake() const;

  /// Joins the world with the velocities it had; a second Rigidbody2D on a node is ignored
  /// with a warning.
  void onEnable() override;
  /// Leaves the world keeping its velocities; the node's colliders stay, as static ones.
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  BodyRecord* record_ = nullptr;
  // Kept for a body that is not in the world yet (or any more).
  Vec2 velocity_{0, 0};
  float angularVelocity_ = 0;
};

}  // namespace vm
