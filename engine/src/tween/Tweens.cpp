/*
 * Builds tweens for nodes, component fields and setter callbacks, and hands them to the one shared
 * TweenStore, which holds and advances them. Node tweens go through onNode and fades through
 * onField; both answer a null target with a warning and a default Tween. Kills and queries select
 * tweens by comparing the raw pointers kept in TweenData. installTweens must run first: it empties
 * the store and hooks advanceFrame into the Routines phase, which drives the progress.
 */
#include "SceneAccess.h"
#include "Subsystems.h"
#include "tween/TweenStore.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/Graphic.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/SpriteRenderer.h"
#include "velmora/Time.h"
#include "velmora/Tween.h"

namespace vm {
namespace {

TweenStore& store() { return TweenStore::instance(); }

Tween onNode(Node* node, TweenProperty property, Vec2 end, float duration) {
  if (!node) {
    Log::warning("tween on a null node ignored");
    return {};
  }
  return store().create(property, node, nullptr, nullptr, end, duration);
}

// The field must belong to c, since the store is given both. The single end value travels in x: a
// fade to 0.5 passes {0.5, 0}.
Tween onField(Component* c, float* field, float end, float duration) {
  if (!c) {
    Log::warning("fade of a null component ignored");
    return {};
  }
  return store().create(TweenProperty::Field, nullptr, c, field, {end, 0}, duration);
}

void advanceFrame() { store().advance(Time::deltaTime(), Time::unscaledDeltaTime()); }

}  // namespace

Tween Tweens::move(Node* n, Vec2 p, float d) {
  return onNode(n, TweenProperty::WorldPosition, p, d);
}
Tween Tweens::moveX(Node* n, float x, float d) {
  return onNode(n, TweenProperty::WorldX, {x, 0}, d);
}
Tween Tweens::moveY(Node* n, float y, float d) {
  return onNode(n, TweenProperty::WorldY, {y, 0}, d);
}
Tween Tweens::moveLocal(Node* n, Vec2 p, float d) {
  return onNode(n, TweenProperty::LocalPosition, p, d);
}
Tween Tweens::moveLocalX(Node* n, float x, float d) {
  return onNode(n, TweenProperty::LocalX, {x, 0}, d);
}
Tween Tweens::moveLocalY(Node* n, float y, float d) {
  return onNode(n, TweenProperty::LocalY, {y, 0}, d);
}
Tween Tweens::moveAnchored(Node* n, Vec2 p, float d) {
  return onNode(n, TweenProperty::AnchoredPosition, p, d);
}
Tween Tweens::moveAnchoredX(Node* n, float x, float d) {
  return onNode(n, TweenProperty::AnchoredX, {x, 0}, d);
}
Tween Tweens::moveAnchoredY(Node* n, float y, float d) {
  return onNode(n, TweenProperty::AnchoredY, {y, 0}, d);
}

Tween Tweens::scale(Node* n, float s, float d) {
  return onNode(n, TweenProperty::Scale, {s, s}, d);
}
Tween Tweens::scale(Node* n, Vec2 s, float d) { return onNode(n, TweenProperty::Scale, s, d); }
Tween Tweens::scaleX(Node* n, float x, float d) {
  return onNode(n, TweenProperty::ScaleX, {x, 0}, d);
}
Tween Tweens::scaleY(Node* n, float y, float d) {
  return onNode(n, TweenProperty::ScaleY, {y, 0}, d);
}
Tween Tweens::rotate(Node* n, float deg, float d) {
  return onNode(n, TweenProperty::Rotation, {deg, 0}, d);
}
// A null node is handled by rotate, so relative() may be called on a default Tween here.
Tween Tweens::rotateBy(Node* n, float deg, float d) { return rotate(n, deg, d).relative(); }
Tween Tweens::size(Node* n, Vec2 s, float d) { return onNode(n, TweenProperty::SizeDelta, s, d); }

// The null test has to sit in the argument, because &g->color.a is evaluated before onField can
// check g.
Tween Tweens::fade(Graphic* g, float a, float d) {
  return onField(g, g ? &g->color.a : nullptr, a, d);
}
Tween Tweens::fade(CanvasGroup* g, float a, float d) {
  return onField(g, g ? &g->alpha : nullptr, a, d);
}
Tween Tweens::fade(SpriteRenderer* s, float a, float d) {
  return onField(s, s ? &s->color.a : nullptr, a, d);
}

Tween Tweens::value(float from, float to, float d, std::function<void(float)> setter) {
  Tween h = store().create(TweenProperty::Value, nullptr, nullptr, nullptr, {to, 0}, d).from(from);
  // The setter is not a create() argument, so it is attached through the handle afterwards; if the
  // handle does not resolve, the setter is dropped.
  if (TweenData* t = store().resolve(h)) t->setter = std::move(setter);
  return h;
}

int Tweens::kill(Node* node, bool complete) {
  // Fades and value tweens are created with a null node, so a null argument must not reach the
  // comparison below, where it could match them. Fades on the node's components are not matched by
  // a real node either.
  if (!node) return 0;
  return store().finishMatching([node](const TweenData& t) { return t.nodeRaw == node; }, complete);
}

int Tweens::kill(Component* c, bool complete) {
  if (!c) return 0;
  return store().finishMatching(
      [c](const TweenData& t) { return t.componentRaw == c || t.ownerRaw == c; }, complete);
}

int Tweens::killAll(bool complete) {
  return store().finishMatching([](const TweenData&) { return true; }, complete);
}

bool Tweens::isTweening(const Node* node) {
  if (!node) return false;
  bool found = false;
  // forEachLive visits on after a match, so the result is accumulated and an earlier hit is not
  // overwritten by a later miss.
  store().forEachLive([&](const TweenData& t) { found = found || t.nodeRaw == node; });
  return found;
}

bool Tweens::isTweening(const Component* c) {
  if (!c) return false;
  bool found = false;
  store().forEachLive(
      [&](const TweenData& t) { found = found || t.componentRaw == c || t.ownerRaw == c; });
  return found;
}

int Tweens::activeCount() { return store().activeCount(); }

void installTweens(Engine& e) {
  // Clearing before the hook is added keeps tweens left from an earlier run out of the first
  // frame.
  store().clear();
  e.addPhaseHook(FramePhase::Routines, advanceFrame);
}

// Reaches further than Tweens::kill(Node*), which ignores ownerNode. The node is only compared by
// address here, not read.
void killTweensOfDestroyedNode(Node* n) {
  // The node's own tweens, its components' and those owned by its components end silently.
  store().finishMatching([n](const TweenData& t) { return t.nodeRaw == n || t.ownerNode == n; },
                         false);
}

}  // namespace vm
