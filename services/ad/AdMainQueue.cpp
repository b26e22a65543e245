/*
 * Collects calls from other threads and runs them in the engine's Update phase. Plain and timed
 * calls wait in separate lists under one lock; each drain moves the due ones into a local list and
 * runs that unlocked.
 */
#include "services/ad/AdMainQueue.h"

#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/Time.h"

void AdMainQueue::post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(fn));
}

void AdMainQueue::postAfter(float gameSeconds, std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  timed_.push_back({gameSeconds, 0, false, std::move(fn)});
}

void AdMainQueue::attach() {
  auto& engine = vm::Engine::instance();
  if (!engine.initialized()) return;
  const vm::Object* root = engine.root();
  auto current = attachedTo_.lock();
  // An expired root locks to null and so differs from the new one, which makes a restarted engine
  // get a fresh hook while a running one never gets two.
  if (attached_ && current.get() == root) return;
  attachedTo_ = root->weak_from_this();
  attached_ = true;
  engine.addPhaseHook(vm::FramePhase::Update, [this] { drain(); });
}

void AdMainQueue::drain() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(calls_);
    float now = vm::Time::unscaledTime();
    for (auto it = timed_.begin(); it != timed_.end();) {
      if (!it->stamped) {
        // A delay of 0.5 first seen at 10.0 falls due at 10.5; a zero delay runs in this same
        // drain.
        it->due = now + it->delay;
        it->stamped = true;
      }
      if (it->due > now) {
        ++it;
        continue;
      }
      // Due timed calls run after the plain ones.
      due.push_back(std::move(it->fn));
      it = timed_.erase(it);
    }
  }
  for (auto& fn : due) vm::guarded("reward video", fn);
}

size_t AdMainQueue::pendingCount() const {
  std::lock_guard lock(mutex_);
  return calls_.size() + timed_.size();
}

void AdMainQueue::clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  timed_.clear();
}
