/*
 * Answers gravity, point, screen and ray queries from the current PhysicsWorld, and returns a
 * default or an empty result when there is none. The spatial queries call syncAll() first, so
 * nodes moved since the last step are tested where they are now. Point hits are sorted by draw
 * order, which makes the front entry the topmost; a ray keeps the nearest hit instead.
 */
#include "velmora/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "PhysicsSpace.h"
#include "PhysicsWorld.h"
#include "velmora/Camera.h"
#include "velmora/Collider2D.h"

namespace vm {
namespace {

// Box2D needs a finite ray; this is far beyond any scene.
constexpr float kLongestRay = 1e4f;

// Colliders in unrelated trees have no draw order and compare as equal; the stable sort leaves
// them in the order the query found them.
void sortTopmostFirst(std::vector<Collider2D*>& list) {
  std::stable_sort(list.begin(), list.end(), [](const Collider2D* a, const Collider2D* b) {
    return PhysicsWorld::drawnAfter(a, b);
  });
}

}  // namespace

Vec2 Physics2D::gravity() {
  auto* w = PhysicsWorld::get();
  if (!w) return {0, -9.81f};
  b2Vec2 g = w->world().GetGravity();
  return {g.x, g.y};
}

void Physics2D::setGravity(Vec2 g) {
  auto* w = PhysicsWorld::get();
  // An unchanged value returns early, so that setting the same gravity again does not wake resting
  // bodies.
  if (!w || gravity() == g) return;
  w->world().SetGravity(b2Vec2(g.x, g.y));
  // Resting bodies sleep and would not notice the new pull.
  for (b2Body* b = w->world().GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

bool Physics2D::queriesHitTriggers() {
  auto* w = PhysicsWorld::get();
  // Without a world this gives true, the same as the field's initial value.
  return !w || w->queriesHitTriggers;
}

void Physics2D::setQueriesHitTriggers(bool hit) {
  if (auto* w = PhysicsWorld::get()) w->queriesHitTriggers = hit;
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 metres) {
  std::vector<Collider2D*> out;
  auto* w = PhysicsWorld::get();
  if (!w) return out;
  w->syncAll();
  w->collidersAt(metres, out);
  sortTopmostFirst(out);
  return out;
}

Collider2D* Physics2D::overlapPoint(Vec2 metres) {
  auto all = overlapPointAll(metres);
  return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::overlapScreenPoint(Vec2 screen) {
  auto* w = PhysicsWorld::get();
  if (!w) return nullptr;
  w->syncAll();
  // Both kinds share one world, each in its own mapping of the screen point.
  std::vector<Collider2D*> onCanvas, inWorld, hits;
  w->collidersAt(PhysicsSpace::toMetres(true, screen), onCanvas);
  w->collidersAt(PhysicsSpace::toMetres(false, Camera::screenToWorld(screen)), inWorld);
  // Each list is filtered by kind because a world collider can lie at the same metres as the
  // canvas point, and the reverse.
  for (Collider2D* c : onCanvas)
    if (PhysicsWorld::isInterface(c)) hits.push_back(c);
  for (Collider2D* c : inWorld)
    if (!PhysicsWorld::isInterface(c)) hits.push_back(c);
  sortTopmostFirst(hits);
  return hits.empty() ? nullptr : hits.front();
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance) {
  RaycastHit2D hit;
  auto* w = PhysicsWorld::get();
  float length = direction.length();
  // Written as a negated comparison so that a NaN distance is rejected too.
  if (!w || length <= 0 || !(distance > 0)) return hit;
  w->syncAll();
  distance = std::min(distance, kLongestRay);
  // Dividing by length makes the direction a unit vector, so distance is in metres whatever length
  // the caller passed.
  Vec2 end = origin + direction / length * distance;

  struct Closest : b2RayCastCallback {
    bool hitTriggers = true;
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
      if (!hitTriggers && f->IsSensor()) return -1;  // -1: ignore and go on
      if (!PhysicsWorld::present(PhysicsWorld::colliderOf(f))) return -1;
      fixture = f;
      point = p;
      normal = n;
      fraction = t;
      return t;  // clip the ray: only closer hits are reported from now on
    }
  } cb;
  // The callback is a local struct and cannot see w, so the setting is copied into it.
  cb.hitTriggers = w->queriesHitTriggers;
  w->world().RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  if (!cb.fixture) return hit;
  hit.collider = PhysicsWorld::colliderOf(cb.fixture);
  hit.point = {cb.point.x, cb.point.y};
  hit.normal = {cb.normal.x, cb.normal.y};
  // The fraction runs along the clamped ray: 0.25 of a 20 metre ray is a hit at 5 metres.
  hit.distance = cb.fraction * distance;
  return hit;
}

Vec2 Physics2D::toPhysics(const Node* node, Vec2 p) {
  return PhysicsSpace::toMetres(PhysicsSpace::isInterface(node), p);
}

Vec2 Physics2D::fromPhysics(const Node* node, Vec2 m) {
  return PhysicsSpace::toWorld(PhysicsSpace::isInterface(node), m);
}

int Physics2D::stepCount() {
  auto* w = PhysicsWorld::get();
  return w ? w->stepCount() : 0;
}

}  // namespace vm
