#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "BodyRecord.h"
#include "ColliderPointer.h"
#include "ContactTracker.h"

namespace vm {

class Collider2D;
class Rigidbody2D;

/// The Box2D world behind Physics2D: one body per node with colliders or a Rigidbody2D,
/// kept in step with the nodes. User code never runs while Box2D is inside Step or a query;
/// contact changes are found after the step and delivered then.
class PhysicsWorld {
 public:
  /// The current world, or null before the engine installs physics.
  static PhysicsWorld* get() { return current_; }
  /// Replaces the world with an empty one (engine start).
  static void reset();

  void addCollider(Collider2D* c);
  void removeCollider(Collider2D* c);
  void addBody(Rigidbody2D* rb);
  void removeBody(Rigidbody2D* rb);

  /// One frame: fixed steps for `dt` seconds (with contact notifications), then the collider
  /// pointer notifications.
  void frame(float dt);
  /// One fixed step: nodes → bodies, Step, bodies → nodes, contact notifications.
  void step();
  /// Brings every body up to date with its node and its components' fields.
  void syncAll();

  b2World& world() { return world_; }
  int stepCount() const { return steps_; }
  bool queriesHitTriggers = true;

  /// The collider of a fixture (fixtures store it as user data).
  static Collider2D* colliderOf(const b2Fixture* f);
  /// True while `c` takes part in the world: registered, enabled, its node live and not
  /// queued for destruction.
  static bool present(const Collider2D* c);
  /// True when `c` is an interface collider (its positions are on the canvas).
  static bool isInterface(const Collider2D* c);
  /// Orders colliders by draw order: true when a's node is drawn after b's.
  static bool drawnAfter(const Collider2D* a, const Collider2D* b);
  /// Appends the present colliders whose fixtures contain the point (metres), unsorted.
  void collidersAt(Vec2 metres, std::vector<Collider2D*>& out);
  /// True when one of `c`'s fixtures contains the point (metres).
  static bool contains(const Collider2D* c, Vec2 metres);

 private:
  PhysicsWorld();
  ~PhysicsWorld();
  BodyRecord* recordFor(Node* n, bool create);
  void dropIfEmpty(BodyRecord* rec);
  void sync(BodyRecord& rec);
  void syncBody(BodyRecord& rec);
  void syncPose(BodyRecord& rec);
  void syncFixtures(BodyRecord& rec);
  void syncMass(BodyRecord& rec);
  void destroyFixture(BodyRecord& rec, FixtureSlot& slot);
  void writeBack();

  static PhysicsWorld* current_;
  b2World world_;
  std::vector<std::unique_ptr<BodyRecord>> records_;
  ContactTracker contacts_;
  ColliderPointer pointer_;
  double accumulator_ = 0;
  int steps_ = 0;
};

}  // namespace vm
