/*
 * Gathers solid pairs from Box2D's contact list and trigger pairs from one box query per sensor
 * fixture, both into one map ordered by collider ids. update() compares that map with pairs_,
 * queues the events and stores the new map before it delivers the first one. Handlers that remove
 * colliders, and so reach forget(), therefore change pairs_ while no loop is walking it. deliver()
 * tells both sides of a pair, and notify() finds the handlers among one side's components.
 */
#include "ContactTracker.h"

#include <vector>

#include "PhysicsWorld.h"
#include "SceneAccess.h"
#include "velmora/Collider2D.h"
#include "velmora/ColliderEvents.h"
#include "velmora/Log.h"
#include "velmora/Node.h"

namespace vm {
namespace {

// Collects the candidates of a box query; returning true asks Box2D to go on to the next fixture.
struct FixtureQuery : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

}  // namespace

void ContactTracker::add(PairMap& into, Collider2D* x, Collider2D* y, bool trigger) {
  if (!x || !y || x == y) return;
  if (!PhysicsWorld::present(x) || !PhysicsWorld::present(y)) return;
  // Ascending ids give a pair one key: 7 with 3 and 3 with 7 both become (3, 7). Two overlapping
  // sensors find each other once from each side, and try_emplace keeps just the first entry.
  if (x->id() > y->id()) std::swap(x, y);
  into.try_emplace(Key{x->id(), y->id(), trigger}, Pair{x, y});
}

void ContactTracker::findTouching(b2World& world, PairMap& into) {
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    // Box2D lists a contact as soon as the bounding boxes overlap, so the shapes themselves may
    // still be apart.
    if (!c->IsTouching()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) continue;
    add(into, PhysicsWorld::colliderOf(fa), PhysicsWorld::colliderOf(fb), false);
  }
}

void ContactTracker::findTriggers(b2World& world, PairMap& into) {
  FixtureQuery query;
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    // A disabled body stays in the body list although it takes no part in the simulation.
    if (!body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      if (!f->IsSensor()) continue;
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
      query.found.clear();
      world.QueryAABB(&query, box);
      for (b2Fixture* o : query.found) {
        b2Body* other = o->GetBody();
        // Colliders on the same node share a body and form no trigger pair with each other.
        if (other == body) continue;
        // Two colliders that cannot move never meet, as in most engines.
        if (body->GetType() == b2_staticBody && other->GetType() == b2_staticBody) continue;
        // The query compares bounding boxes only, so the real shapes are tested here before the
        // pair counts.
        if (!b2TestOverlap(f->GetShape(), 0, o->GetShape(), 0, body->GetTransform(),
                           other->GetTransform()))
          continue;
        add(into, PhysicsWorld::colliderOf(f), PhysicsWorld::colliderOf(o), true);
      }
    }
  }
}

void ContactTracker::update(b2World& world) {
  PairMap now;
  findTouching(world, now);
  findTriggers(world, now);

  struct Pending {
    Pair pair;
    bool trigger;
    Phase phase;
  };
  std::vector<Pending> events;
  for (auto& [key, pair] : pairs_) {
    // Pairs found in both maps are left for the second loop, which reports them as Stay.
    if (now.count(key)) continue;
    // A pair whose collider left the world was forgotten already; one that is only queued for
    // destruction ends silently here.
    if (PhysicsWorld::present(pair.a.get()) && PhysicsWorld::present(pair.b.get()))
      events.push_back({pair, key.trigger, Phase::Exit});
  }
  for (auto& [key, pair] : now)
    events.push_back({pair, key.trigger, pairs_.count(key) ? Phase::Stay : Phase::Enter});
  // Must follow both loops, which still need the old pairs, and precede delivery, so that forget()
  // works on the new ones.
  pairs_ = std::move(now);

  for (auto& e : events) deliver(e.pair, e.trigger, e.phase);
}

void ContactTracker::forget(const Collider2D* c) {
  std::erase_if(pairs_,
                [id = c->id()](const auto& kv) { return kv.first.a == id || kv.first.b == id; });
}

void ContactTracker::deliver(const Pair& p, bool trigger, Phase phase) {
  // Each side is checked again before it is told: an earlier handler may have disabled,
  // deactivated or destroyed either collider.
  Collider2D* a = p.a.get();
  Collider2D* b = p.b.get();
  if (!PhysicsWorld::present(a) || !PhysicsWorld::present(b)) return;
  notify(a, b, trigger, phase);
  if (!PhysicsWorld::present(a) || !PhysicsWorld::present(b)) return;
  notify(b, a, trigger, phase);
}

void ContactTracker::notify(Collider2D* self, Collider2D* other, bool trigger, Phase phase) {
  static const char* const kTriggerNames[] = {"onTriggerEnter2D", "onTriggerStay2D",
                                              "onTriggerExit2D"};
  static const char* const kCollisionNames[] = {"onCollisionEnter2D", "onCollisionStay2D",
                                                "onCollisionExit2D"};
  // Indexes the name tables, whose entries must stay in the order of Phase: Enter 0, Stay 1, Exit
  // 2.
  int index = static_cast<int>(phase);
  // Handlers may add components to the node; work on a copy of the list.
  std::vector<Component*> components;
  for (auto& c : self->node()->components()) components.push_back(c.get());
  for (Component* c : components) {
    if (!c->isActiveAndEnabled()) continue;
    if (trigger) {
      auto* h = dynamic_cast<ITriggerHandler*>(c);
      if (!h) continue;
      guarded(SceneAccess::describe(c, kTriggerNames[index]), [&] {
        if (phase == Phase::Enter)
          h->onTriggerEnter2D(other);
        else if (phase == Phase::Stay)
          h->onTriggerStay2D(other);
        else
          h->onTriggerExit2D(other);
      });
    } else {
      auto* h = dynamic_cast<ICollisionHandler*>(c);
      if (!h) continue;
      guarded(SceneAccess::describe(c, kCollisionNames[index]), [&] {
        if (phase == Phase::Enter)
          h->onCollisionEnter2D(other);
        else if (phase == Phase::Stay)
          h->onCollisionStay2D(other);
        else
          h->onCollisionExit2D(other);
      });
    }
  }
}

}  // namespace vm
