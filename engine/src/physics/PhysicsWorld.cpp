#include "PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "PhysicsSpace.h"
#include "velmora/Collider2D.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Physics2D.h"
#include "velmora/Rigidbody2D.h"

namespace vm {
namespace {

// Box2D rejects degenerate polygons; anything thinner than this is given this thickness.
constexpr float kMinExtent = 0.005f;

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Poses read back from the same node data are bit-identical; the margin only absorbs float
// noise, far below anything a hand move does (a ten-thousandth of a pixel or world unit).
bool near(float a, float b) { return std::fabs(a - b) <= 1e-4f; }
bool near(Vec2 a, Vec2 b) { return near(a.x, b.x) && near(a.y, b.y); }

}  // namespace

PhysicsWorld* PhysicsWorld::current_ = nullptr;

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0, -9.81f)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that are still registered (a scene that was never shut down) must not keep
  // pointers into this world.
  for (auto& rec : records_) {
    if (rec->rigidbody) rec->rigidbody->record_ = nullptr;
    for (auto& slot : rec->fixtures) slot.collider->record_ = nullptr;
  }
}

// Components of the old world are detached by its destructor, not carried over; they join the new
// one only through another add call.
void PhysicsWorld::reset() {
  delete current_;
  current_ = new PhysicsWorld();
}

Collider2D* PhysicsWorld::colliderOf(const b2Fixture* f) {
  return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer)
           : nullptr;
}

// Accepts null, and asks alive() before it reads the rest of the collider.
bool PhysicsWorld::present(const Collider2D* c) {
  if (!c || !c->alive() || !c->record_ || !c->enabled()) return false;
  const Node* n = c->node();
  return n && !n->destroyQueued() && n->activeInHierarchy();
}

bool PhysicsWorld::isInterface(const Collider2D* c) {
  return c && c->record_ && c->record_->interface;
}

bool PhysicsWorld::drawnAfter(const Collider2D* a, const Collider2D* b) {
  const Node* na = a->node();
  const Node* nb = b->node();
  // On one node the collider with the higher id counts as drawn later.
  if (na == nb) return a->id() > b->id();
  // Lists the path from the root down to the node, so that two paths can be compared from their
  // common start.
  auto chain = [](const Node* n) {
    std::vector<const Node*> out;
    for (; n; n = n->parent()) out.push_back(n);
    std::reverse(out.begin(), out.end());
    return out;
  };
  auto ca = chain(na), cb = chain(nb);
  size_t i = 0;
  while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
  if (i == ca.size()) return false;  // a is an ancestor of b: drawn before it
  if (i == cb.size()) return true;
  if (i == 0) return false;  // different trees: no order
  // The first differing ancestors share a parent, so their sibling order decides. With a under
  // child 2 and b under child 1 of the same node, 2 > 1 puts a after b.
  return ca[i]->siblingIndex() > cb[i]->siblingIndex();
}

void PhysicsWorld::collidersAt(Vec2 metres, std::vector<Collider2D*>& out) {
  struct Query : b2QueryCallback {
    b2Vec2 point;
    bool hitTriggers;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      // The box query yields candidates by bounding box; TestPoint checks the actual shape.
      if ((hitTriggers || !f->IsSensor()) && f->TestPoint(point)) {
        Collider2D* c = colliderOf(f);
        if (present(c) && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
      }
      return true;
    }
  } query;
  query.point.Set(metres.x, metres.y);
  query.hitTriggers = queriesHitTriggers;
  query.out = &out;
  b2AABB box;
  // A margin of 0.001 metres on each side gives the query box some area around the point.
  box.lowerBound = query.point - b2Vec2(0.001f, 0.001f);
  box.upperBound = query.point + b2Vec2(0.001f, 0.001f);
  world_.QueryAABB(&query, box);
}

bool PhysicsWorld::contains(const Collider2D* c, Vec2 metres) {
  // Fixtures of a disabled body still exist and would pass TestPoint, so the body's state is
  // checked here.
  if (!present(c) || !c->record_->body || !c->record_->body->IsEnabled()) return false;
  for (auto& slot : c->record_->fixtures)
    if (slot.collider == c && slot.fixture && slot.fixture->TestPoint(b2Vec2(metres.x, metres.y)))
      return true;
  return false;
}

BodyRecord* PhysicsWorld::recordFor(Node* n, bool create) {
  for (auto& r : records_)
    if (r->node == n) return r.get();
  if (!create) return nullptr;
  // Held by unique_ptr so that its address survives growth of records_; record_ and the body's
  // user data are raw pointers to it.
  auto rec = std::make_unique<BodyRecord>();
  rec->node = n;
  rec->nodeRef = n;
  records_.push_back(std::move(rec));
  return records_.back().get();
}

void PhysicsWorld::dropIfEmpty(BodyRecord* rec) {
  if (!rec->fixtures.empty() || rec->rigidbody) return;
  // Destroying a body also destroys its fixtures. After the erase below, rec is dangling, so
  // callers make this their last step.
  if (rec->body) world_.DestroyBody(rec->body);
  std::erase_if(records_, [rec](const auto& r) { return r.get() == rec; });
}

void PhysicsWorld::addCollider(Collider2D* c) {
  assert(c->node() && "a collider joins the world through its node");
  if (!c->node() || c->record_) return;
  BodyRecord* rec = recordFor(c->node(), true);
  // The slot starts without a fixture, which makes syncFixtures() create one during the sync
  // below.
  rec->fixtures.push_back({c, nullptr, {}});
  c->record_ = rec;
  sync(*rec);
}

void PhysicsWorld::removeCollider(Collider2D* c) {
  BodyRecord* rec = c->record_;
  if (!rec) return;
  assert(!world_.IsLocked() && "colliders leave the world only outside the step");
  // Box2D would ignore the removal and keep a fixture that points here: stay registered, so
  // the destructor (after the frame) removes it for good.
  if (world_.IsLocked()) return;
  contacts_.forget(c);
  for (auto& slot : rec->fixtures)
    if (slot.collider == c) destroyFixture(*rec, slot);
  std::erase_if(rec->fixtures, [c](const FixtureSlot& s) { return s.collider == c; });
  c->record_ = nullptr;
  rec->massDirty = true;
  dropIfEmpty(rec);
}

void PhysicsWorld::addBody(Rigidbody2D* rb) {
  assert(rb->node() && "a body joins the world through its node");
  if (!rb->node() || rb->record_) return;
  BodyRecord* rec = recordFor(rb->node(), true);
  // The extra component keeps a null record_, so removing it later does nothing.
  if (rec->rigidbody) {
    Log::warning("a second Rigidbody2D on " + rb->node()->path() + " is ignored");
    return;
  }
  rec->rigidbody = rb;
  rb->record_ = rec;
  rec->massDirty = true;
  sync(*rec);
  // Set after sync(), which creates the body and gives it its type; Box2D ignores velocities on
  // static bodies.
  rec->body->SetLinearVelocity(b2Vec2(rb->velocity_.x, rb->velocity_.y));
  rec->body->SetAngularVelocity(rb->angularVelocity_ * kDegToRad);
}

void PhysicsWorld::removeBody(Rigidbody2D* rb) {
  BodyRecord* rec = rb->record_;
  if (!rec) return;
  assert(!world_.IsLocked() && "bodies leave the world only outside the step");
  // As for colliders: stay registered until the world can take the removal.
  if (world_.IsLocked()) return;
  if (rec->body) {
    b2Vec2 v = rec->body->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    rb->angularVelocity_ = rec->body->GetAngularVelocity() / kDegToRad;
  }
  rec->rigidbody = nullptr;
  rb->record_ = nullptr;
  rec->massDirty = true;
  if (!rec->fixtures.empty()) sync(*rec);  // its colliders stay, as static ones
  dropIfEmpty(rec);
}

void PhysicsWorld::destroyFixture(BodyRecord& rec, FixtureSlot& slot) {
  if (slot.fixture && rec.body) rec.body->DestroyFixture(slot.fixture);
  slot.fixture = nullptr;
}

void PhysicsWorld::syncAll() {
  // No user code runs in here, so the record list cannot change under the loop.
  for (auto& rec : records_) sync(*rec);
}

void PhysicsWorld::sync(BodyRecord& rec) {
  // The steps below read the raw node pointer, so the reference is checked first.
  if (!rec.nodeRef) return;
  rec.interface = PhysicsSpace::isInterface(rec.node);
  // The order matters: pose and fixtures need the body, and mass comes last because the earlier
  // steps may mark it dirty.
  syncBody(rec);
  syncPose(rec);
  syncFixtures(rec);
  syncMass(rec);
}

void PhysicsWorld::syncBody(BodyRecord& rec) {
  Rigidbody2D* rb = rec.rigidbody;
  b2BodyType type = rb ? toB2(rb->bodyType) : b2_staticBody;
  if (!rec.body) {
    b2BodyDef def;
    def.type = type;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
    rec.body = world_.CreateBody(&def);
    // The new body sits at the origin, so syncPose() is made to place it.
    rec.poseKnown = false;
  }
  b2Body* body = rec.body;
  if (body->GetType() != type) {
    body->SetType(type);
    // Box2D recomputes the mass from the fixtures' density on a type change, so the Rigidbody2D's
    // own mass must be applied again.
    rec.massDirty = true;
  }
  // A node queued for destruction leaves the simulation at once; its components leave the
  // world when the destruction is carried out.
  bool enabled = (!rb || rb->simulated) && !rec.node->destroyQueued();
  if (body->IsEnabled() != enabled) body->SetEnabled(enabled);
  if (!rb) return;
  if (body->GetGravityScale() != rb->gravityScale) {
    body->SetGravityScale(rb->gravityScale);
    // A sleeping body would not react to the new scale.
    body->SetAwake(true);
  }
  if (body->IsFixedRotation() != rb->freezeRotation) {
    body->SetFixedRotation(rb->freezeRotation);
    // Changing this flag also makes Box2D reset the mass data.
    rec.massDirty = true;
  }
  if (body->GetLinearDamping() != rb->drag) body->SetLinearDamping(rb->drag);
  if (body->GetAngularDamping() != rb->angularDrag) body->SetAngularDamping(rb->angularDrag);
}

void PhysicsWorld::syncPose(BodyRecord& rec) {
  Node* n = rec.node;
  Vec2 position = n->worldPosition();
  float rotation = n->worldRotation();
  // Compares with the node pose last seen, not with the body, so the body's own motion is not
  // mistaken for a move by hand.
  if (rec.poseKnown && near(position, rec.nodePosition) && near(rotation, rec.nodeRotation)) return;
  // Moved by hand (or new): the body jumps to the node, keeping its velocity.
  Vec2 m = PhysicsSpace::toMetres(rec.interface, position);
  b2Vec2 p(m.x, m.y);
  float angle = rotation * kDegToRad;
  rec.body->SetTransform(p, angle);
  if (rec.body->GetType() != b2_staticBody) rec.body->SetAwake(true);
  rec.poseKnown = true;
  rec.nodePosition = position;
  rec.nodeRotation = rotation;
  // Recorded so that writeBack() does not send the node a pose that came from it.
  rec.bodyPosition = p;
  rec.bodyAngle = angle;
}

void PhysicsWorld::syncFixtures(BodyRecord& rec) {
  Vec2 scale = rec.node->localToWorld().scale();
  float unit = PhysicsSpace::metresPerUnit(rec.interface);
  float sx = std::fabs(scale.x) * unit, sy = std::fabs(scale.y) * unit;
  for (auto& slot : rec.fixtures) {
    ColliderShape shape = slot.collider->shape();
    ShapeKey key;
    key.kind = shape.kind;
    key.center = {shape.center.x * sx, shape.center.y * sy};
    key.trigger = slot.collider->isTrigger;
    // Sizes are scaled to metres first: a box 200 wide at 0.01 metres per unit has a half width of
    // 1. A circle takes the larger axis scale, so a radius of 50 under scale (2, 1) gives 50 *
    // 0.02 = 1 metre and stays round.
    if (shape.kind == ColliderShape::Kind::Box)
      key.half = {std::max(std::fabs(shape.size.x) * sx / 2, kMinExtent),
                  std::max(std::fabs(shape.size.y) * sy / 2, kMinExtent)};
    else
      key.radius = std::max(std::fabs(shape.radius) * std::max(sx, sy), kMinExtent);
    // An unchanged shape keeps its fixture, and with it its contacts; any other change of key
    // rebuilds it.
    if (slot.fixture && key == slot.key) continue;

    destroyFixture(rec, slot);
    // These may live on the stack because CreateFixture clones the shape.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (key.kind == ColliderShape::Kind::Box) {
      box.SetAsBox(key.half.x, key.half.y, b2Vec2(key.center.x, key.center.y), 0);
      def.shape = &box;
    } else {
      circle.m_p.Set(key.center.x, key.center.y);
      circle.m_radius = key.radius;
      def.shape = &circle;
    }
    // Equal density spreads mass by area; syncMass() then scales the total to the Rigidbody2D's
    // mass.
    def.density = 1;
    def.friction = 0.4f;
    def.isSensor = key.trigger;
    // Trigger overlaps are found by the contact tracker; Box2D need not make contacts for them.
    if (key.trigger) def.filter.maskBits = 0;
    def.userData.pointer = reinterpret_cast<uintptr_t>(slot.collider);
    slot.fixture = rec.body->CreateFixture(&def);
    slot.key = key;
    rec.massDirty = true;
  }
}

void PhysicsWorld::syncMass(BodyRecord& rec) {
  float wanted = rec.rigidbody ? rec.rigidbody->mass : 0;
  if (!rec.massDirty && wanted == rec.appliedMass) return;
  rec.massDirty = false;
  // Also recorded for bodies that are not dynamic; a later type change sets massDirty, so the mass
  // is still applied then.
  rec.appliedMass = wanted;
  if (rec.body->GetType() != b2_dynamicBody) return;
  rec.body->ResetMassData();
  // Without a positive mass, the one derived from area and density stays.
  if (wanted <= 0) return;
  b2MassData md;
  rec.body->GetMassData(&md);
  // Inertia about the origin grows with the density, so it scales with the mass.
  md.I = md.mass > 0 ? md.I * wanted / md.mass : 0;
  // For example, a 2 by 1 metre box has mass 2 at density 1; a wanted mass of 6 triples both mass
  // and inertia, while the centre of mass stays.
  md.mass = wanted;
  rec.body->SetMassData(&md);
}

void PhysicsWorld::writeBack() {
  for (auto& recPtr : records_) {
    BodyRecord& rec = *recPtr;
    b2Body* body = rec.body;
    if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
    if (!rec.nodeRef || rec.node->destroyQueued()) continue;
    b2Vec2 p = body->GetPosition();
    float angle = body->GetAngle();
    // An exact match means the body has not moved since the last sync or write, so its node is
    // left untouched and gathers no rounding error.
    if (p == rec.bodyPosition && angle == rec.bodyAngle) continue;
    Node* n = rec.node;
    n->setWorldPosition(PhysicsSpace::toWorld(rec.interface, {p.x, p.y}));
    if (angle != rec.bodyAngle) {
      // The body's angle is a world rotation: 90 degrees under a parent turned by 30 becomes a
      // local 60.
      float parentRotation = n->parent() ? n->parent()->worldRotation() : 0;
      n->setLocalRotation(angle / kDegToRad - parentRotation);
    }
    rec.bodyPosition = p;
    rec.bodyAngle = angle;
    // Read back from the node rather than computed, so the next syncPose() sees the same values
    // and does not move the body.
    rec.nodePosition = n->worldPosition();
    rec.nodeRotation = n->worldRotation();
  }
}

void PhysicsWorld::step() {
  syncAll();
  // Uses 8 velocity and 3 position iterations.
  world_.Step(Physics2D::kFixedStep, 8, 3);
  ++steps_;
  writeBack();
  // The world is unlocked again here, so handlers may add or remove colliders and bodies.
  contacts_.update(world_);
}

void PhysicsWorld::frame(float dt) {
  // Unused time carries over: a frame of 2.5 fixed steps takes two and leaves half a step for the
  // next, if the step limit allows it.
  accumulator_ += dt;
  int taken = 0;
  // The tolerance keeps float frame times (1/60 s) from losing a step to rounding.
  while (accumulator_ + 1e-6 >= Physics2D::kFixedStep && taken < Physics2D::kMaxStepsPerFrame) {
    accumulator_ -= Physics2D::kFixedStep;
    step();
    ++taken;
  }
  // A full step can remain only when the step limit ended the loop.
  if (accumulator_ >= Physics2D::kFixedStep) accumulator_ = 0;  // a stalled frame is not replayed
  if (taken == 0) syncAll();  // the pointer queries below see nodes moved since the last step
  pointer_.update();
}

}  // namespace vm
