/*
 * Implements the chainable tween handle. Each call looks its tween up in the store again and
 * changes it only while it is live, so calls on a finished or empty handle do nothing. Setters
 * return the handle itself so that they can be chained.
 */
#include "velmora/Tween.h"

#include "tween/TweenStore.h"
#include "velmora/Component.h"
#include "velmora/Node.h"

namespace vm {

namespace {
TweenData* live(const Tween& h) { return TweenStore::instance().resolve(h); }
}  // namespace

bool Tween::active() const { return live(*this) != nullptr; }

Tween Tween::ease(Ease e) const {
  if (auto* t = live(*this)) t->ease = e;
  return *this;
}

Tween Tween::delay(float seconds) const {
  // Negative delays become 0.
  if (auto* t = live(*this)) t->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween Tween::loops(int count, LoopType type) const {
  if (auto* t = live(*this)) {
    // Any negative count means endless and is stored as -1; loops(0) still plays once.
    t->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    t->loopType = type;
  }
  return *this;
}

Tween Tween::unscaled(bool on) const {
  if (auto* t = live(*this)) t->unscaled = on;
  return *this;
}

Tween Tween::relative(bool on) const {
  if (auto* t = live(*this)) t->relative = on;
  return *this;
}

// Single-axis tweens read x only; a uniform scale uses both.
Tween Tween::from(float value) const { return from(Vec2{value, value}); }

Tween Tween::from(Vec2 value) const {
  if (auto* t = live(*this)) {
    // Read once, when the tween begins after its delay; setting it later does not move the start.
    t->hasFrom = true;
    t->from = value;
  }
  return *this;
}

Tween Tween::onComplete(std::function<void()> fn) const {
  if (auto* t = live(*this)) t->onComplete = std::move(fn);
  return *this;
}

Tween Tween::onUpdate(std::function<void()> fn) const {
  if (auto* t = live(*this)) t->onUpdate = std::move(fn);
  return *this;
}

Tween Tween::owner(Component* owner) const {
  if (auto* t = live(*this)) {
    t->owner = owner;
    // The raw copy remembers that an owner was set even after the Ref reads null, which is how the
    // store notices its destruction. A null owner removes the tie.
    t->ownerRaw = owner;
    t->ownerNode = owner ? owner->node() : nullptr;
  }
  return *this;
}

Tween Tween::target(Node* node) const {
  auto* t = live(*this);
  // Only a generic tween has no target of its own.
  if (!t || t->property != TweenProperty::Value || t->componentRaw) return *this;
  t->node = node;
  t->nodeRaw = node;
  return *this;
}

void Tween::kill(bool complete) const {
  if (auto* t = live(*this)) TweenStore::instance().finish(*t, complete);
}

}  // namespace vm
