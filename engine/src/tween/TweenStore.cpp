/*
 * Keeps tweens in reusable slots and moves them forward once per frame. A tween goes from Waiting
 * through Playing to Dead, and its slot becomes Free when recycled; a running list of slot indices
 * fixes the update order. The advance step checks that the target still exists, begins the tween
 * once its delay has passed, then writes an eased value or finishes it. User callbacks can run in
 * the middle of this and end or create tweens, so the code rechecks liveness after them and leaves
 * slot release to the end of the advance.
 */
#include "tween/TweenStore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "velmora/Component.h"
#include "velmora/Log.h"
#include "velmora/Node.h"

namespace vm {
namespace {

// Frame times are float sums of 1/60 s; a tween due "now" must not slip to the next frame.
constexpr float kEpsilon = 1e-5f;

std::string describe(const TweenData& t, const char* what) {
  std::string text = std::string("tween ") + what;
  if (Node* n = t.node.get()) text += " on " + n->path();
  return text;
}

// Like guarded(), but builds the context text only when something throws.
template <class F>
void runGuarded(const TweenData& t, const char* what, F&& fn) {
  // Exceptions stop here, so one throwing callback cannot keep the remaining tweens from
  // advancing.
  try {
    fn();
  } catch (const std::exception& e) {
    Log::exception(e.what(), describe(t, what));
  } catch (...) {
    Log::exception("unknown exception", describe(t, what));
  }
}

Vec2 lerp(Vec2 a, Vec2 b, float e) { return a + (b - a) * e; }

}  // namespace

TweenStore& TweenStore::instance() {
  static TweenStore store;
  return store;
}

Tween TweenStore::create(TweenProperty property, Node* node, Component* component, float* field,
                         Vec2 end, float duration) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenData& t = slots_[index];
  // A fresh generation makes old handles to a reused slot fail to resolve. The callbacks need no
  // reset here because recycling has already emptied them.
  t.generation = nextGeneration_++;
  if (nextGeneration_ == 0) nextGeneration_ = 1;  // 0 marks an empty handle
  t.state = TweenData::State::Waiting;
  t.property = property;
  t.ease = Ease::OutQuad;
  t.loopType = LoopType::Restart;
  t.unscaled = t.relative = t.hasFrom = false;
  t.loops = 1;
  t.duration = std::max(duration, 0.0f);
  t.delay = 0;
  t.elapsed = 0;
  t.start = t.from = {};
  t.end = end;
  t.component = component;
  t.componentRaw = component;
  // A component's own node replaces whatever node was passed in.
  if (component) node = component->node();
  t.node = node;
  t.nodeRaw = node;
  t.owner = nullptr;
  t.ownerRaw = nullptr;
  t.ownerNode = nullptr;
  t.field = field;
  running_.push_back(index);
  return Tween(index, t.generation);
}

TweenData* TweenStore::resolve(const Tween& handle) {
  // The bounds check matters after clear(), when old handles may point past the emptied slots.
  if (handle.generation_ == 0 || handle.slot_ >= slots_.size()) return nullptr;
  TweenData& t = slots_[handle.slot_];
  return t.generation == handle.generation_ && t.live() ? &t : nullptr;
}

bool TweenStore::targetAlive(TweenData& t) const {
  // A set raw pointer with a null Ref means the object existed and is gone; a null raw pointer
  // means there was none to watch.
  if (t.componentRaw) {
    if (!t.component.get()) return false;
  } else if (t.nodeRaw && !t.node.get()) {
    return false;
  }
  // A node queued for destruction gets no more steps or completions; its end is already set.
  if (t.nodeRaw && t.nodeRaw->destroyQueued()) return false;
  if (!t.ownerRaw) return true;
  return t.owner.get() && !(t.ownerNode && t.ownerNode->destroyQueued());
}

Vec2 TweenStore::read(const TweenData& t) const {
  Node* n = t.nodeRaw;
  switch (t.property) {
    case TweenProperty::WorldPosition:
      return n->worldPosition();
    case TweenProperty::WorldX:
      return {n->worldPosition().x, 0};
    case TweenProperty::WorldY:
      return {n->worldPosition().y, 0};
    case TweenProperty::LocalPosition:
      return n->localPosition();
    case TweenProperty::LocalX:
      return {n->localPosition().x, 0};
    case TweenProperty::LocalY:
      return {n->localPosition().y, 0};
    case TweenProperty::AnchoredPosition:
      return n->anchoredPosition();
    case TweenProperty::AnchoredX:
      return {n->anchoredPosition().x, 0};
    case TweenProperty::AnchoredY:
      return {n->anchoredPosition().y, 0};
    case TweenProperty::Scale:
      return n->localScale();
    case TweenProperty::ScaleX:
      return {n->localScale().x, 0};
    case TweenProperty::ScaleY:
      return {n->localScale().y, 0};
    case TweenProperty::Rotation:
      return {n->localRotation(), 0};
    case TweenProperty::SizeDelta:
      return n->sizeDelta();
    case TweenProperty::Field:
      return {*t.field, 0};
    case TweenProperty::Value:
      // A generic tween has nothing to read back, so without from() it begins at the start value
      // create() reset.
      return t.start;
  }
  return {};
}

void TweenStore::write(TweenData& t, Vec2 v) {
  Node* n = t.nodeRaw;
  switch (t.property) {
    case TweenProperty::WorldPosition:
      n->setWorldPosition(v);
      return;
    case TweenProperty::WorldX: {
      // The other axis is read at write time, so separate X and Y tweens on one node can run
      // together without undoing each other.
      Vec2 p = n->worldPosition();
      n->setWorldPosition({v.x, p.y});
      return;
    }
    case TweenProperty::WorldY: {
      Vec2 p = n->worldPosition();
      // Single-axis values travel in x, even for the Y properties.
      n->setWorldPosition({p.x, v.x});
      return;
    }
    case TweenProperty::LocalPosition:
      n->setLocalPosition(v);
      return;
    case TweenProperty::LocalX:
      n->setLocalPosition({v.x, n->localPosition().y});
      return;
    case TweenProperty::LocalY:
      n->setLocalPosition({n->localPosition().x, v.x});
      return;
    case TweenProperty::AnchoredPosition:
      n->setAnchoredPosition(v);
      return;
    case TweenProperty::AnchoredX:
      n->setAnchoredPosition({v.x, n->anchoredPosition().y});
      return;
    case TweenProperty::AnchoredY:
      n->setAnchoredPosition({n->anchoredPosition().x, v.x});
      return;
    case TweenProperty::Scale:
      n->setLocalScale(v);
      return;
    case TweenProperty::ScaleX:
      n->setLocalScale({v.x, n->localScale().y});
      return;
    case TweenProperty::ScaleY:
      n->setLocalScale({n->localScale().x, v.x});
      return;
    case TweenProperty::Rotation:
      n->setLocalRotation(v.x);
      return;
    case TweenProperty::SizeDelta:
      n->setSizeDelta(v);
      return;
    case TweenProperty::Field:
      *t.field = v.x;
      return;
    case TweenProperty::Value:
      if (t.setter) runGuarded(t, "setter", [&] { t.setter(v.x); });
      return;
  }
}

bool TweenStore::show(TweenData& t, Vec2 v) {
  write(t, v);
  // The setter called by write() may already have ended the tween, so liveness is checked before
  // onUpdate and again after it.
  if (t.onUpdate && t.live()) runGuarded(t, "onUpdate", [&] { t.onUpdate(); });
  return t.live();
}

void TweenStore::begin(TweenData& t) {
  // Read when the delay is over rather than at creation, so movement during the delay is taken
  // into account.
  t.start = t.hasFrom ? t.from : read(t);
  // Turns an offset into an absolute end: start 5 with end 3 gives 8. It must happen once per
  // tween, hence only on leaving Waiting.
  if (t.relative) t.end = t.start + t.end;
  t.state = TweenData::State::Playing;
}

Vec2 TweenStore::finalValue(const TweenData& t) const {
  // An even number of yoyo cycles comes back to the start.
  if (t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0) return t.start;
  // Three yoyo cycles finish here, while two finish at the start. An endless tween completed by
  // hand also lands here.
  return t.end;
}

void TweenStore::drop(TweenData& t) {
  // Only marks the slot. It stays in the running list so that loops going over that list by index
  // are not disturbed.
  t.state = TweenData::State::Dead;
  anyDead_ = true;
}

void TweenStore::finish(TweenData& t, bool complete) {
  if (!t.live()) return;
  if (complete && !targetAlive(t)) complete = false;  // nothing left to complete
  if (complete) {
    // A tween completed during its delay has no start or absolute end yet, and the final value
    // depends on them.
    if (t.state == TweenData::State::Waiting) begin(t);
    if (!show(t, finalValue(t))) return;  // onUpdate ended it already
  }
  // Marked dead before onComplete runs, so a kill of the same tween from that callback finds
  // nothing and cannot complete it twice.
  drop(t);
  if (complete && t.onComplete) {
    // Moved out so its captures are released as soon as it has run.
    auto fn = std::move(t.onComplete);
    runGuarded(t, "onComplete", fn);
  }
}

void TweenStore::advance(float dt, float unscaledDt) {
  // Tweens started by callbacks during this advance are appended past `n` and begin next frame.
  size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenData& t = slots_[running_[i]];
    // A callback of an earlier tween in this pass may have ended this one.
    if (!t.live()) continue;
    if (!targetAlive(t)) {
      drop(t);
      continue;
    }
    t.elapsed += t.unscaled ? unscaledDt : dt;
    float play = t.elapsed - t.delay;
    if (play + kEpsilon < 0) continue;
    // The tolerance above lets a slightly negative time through; it counts as 0.
    play = std::max(play, 0.0f);
    if (t.state == TweenData::State::Waiting) begin(t);

    bool endless = t.loops < 0;
    // A zero duration finishes at once, even when endless, which also protects the divisions
    // below. Otherwise the end is duration times loops: 0.5 s with 3 loops ends at 1.5 s.
    if (t.duration <= 0 ||
        (!endless && play + kEpsilon >= t.duration * static_cast<float>(t.loops))) {
      finish(t, true);
      continue;
    }
    // With a duration of 0.5 and play at 1.3, two cycles are done, 0.3 s remains and u is 0.6.
    float cycles = std::floor((play + kEpsilon) / t.duration);
    // The tolerance can round up to a cycle not quite reached, which would make the remainder
    // negative.
    float local = std::max(play - cycles * t.duration, 0.0f);
    auto cycle = static_cast<int64_t>(cycles);
    if (endless && cycle >= 2) {
      // Keep the clock small (and its parity) so an endless tween stays precise for hours.
      t.elapsed -= static_cast<float>(cycle & ~int64_t{1}) * t.duration;
    }
    float u = local / t.duration;
    // Odd yoyo cycles run backwards, easing included: u = 0.2 is drawn as 0.8.
    if (t.loopType == LoopType::Yoyo && (cycle & 1)) u = 1 - u;
    show(t, lerp(t.start, t.end, easeValue(t.ease, u)));
  }
  if (anyDead_) recycle();
}

void TweenStore::recycle() {
  anyDead_ = false;
  // Compacts the running list in place and keeps its order, so the update order survives.
  size_t out = 0;
  for (uint32_t index : running_) {
    TweenData& t = slots_[index];
    if (t.state != TweenData::State::Dead) {
      running_[out++] = index;
      continue;
    }
    // Released here, outside every callback: a callback may be the one that killed its tween.
    t.state = TweenData::State::Free;
    t.setter = nullptr;
    t.onComplete = nullptr;
    t.onUpdate = nullptr;
    t.node = nullptr;
    t.component = nullptr;
    t.owner = nullptr;
    free_.push_back(index);
  }
  running_.resize(out);
}

void TweenStore::clear() {
  // The generation counter is deliberately absent here: it keeps counting, so handles from before
  // the clear do not match new tweens in the same slots.
  slots_.clear();
  running_.clear();
  free_.clear();
  anyDead_ = false;
}

int TweenStore::activeCount() const {
  int count = 0;
  // Dead tweens stay listed until the next recycle, so the list's size alone would count too many.
  for (uint32_t index : running_) count += slots_[index].live() ? 1 : 0;
  return count;
}

}  // namespace vm
