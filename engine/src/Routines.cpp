/*
 * Runs delayed calls, named method invokes and per-frame steps on behalf of components. All three
 * are entries in one list, which the Routines phase hook walks once per frame, counting down time
 * and calling what is due through SceneAccess::guard. Cancelling just marks an entry, because it
 * may happen from a callback during that walk; marked entries are erased when the walk ends.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SceneAccess.h"
#include "Subsystems.h"
#include "velmora/Component.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

namespace vm {
namespace {

// An entry uses one of fn, step or method, and runDue tests step first, then fn, then method.
struct Routine {
  int id = 0;
  Component* owner = nullptr;  // entries are removed before their owner is freed
  float remaining = 0;
  float repeat = -1;  // < 0: once
  bool unscaled = false;
  std::string method;  // named invoke
  // Shared so a running callback keeps its own state while the list may grow under it.
  std::shared_ptr<std::function<void()>> fn;         // delayed call
  std::shared_ptr<std::function<bool(float)>> step;  // per-frame routine
  bool cancelled = false;
};

std::vector<Routine> gRoutines;
int gNextId = 1;

int add(Routine r) {
  r.id = gNextId++;
  gRoutines.push_back(std::move(r));
  return gRoutines.back().id;
}

void runDue() {
  float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
  // Index loop over a list that callbacks may grow; cancelled entries are swept after.
  size_t count = gRoutines.size();
  // The count is taken before the loop, so entries added by a callback wait for the next frame.
  // The second test covers a callback that shrinks the list.
  for (size_t i = 0; i < count && i < gRoutines.size(); ++i) {
    // An earlier callback in this same walk may have cancelled the entry.
    if (gRoutines[i].cancelled) continue;
    Component* owner = gRoutines[i].owner;
    // An owner queued for destruction is as good as gone: nothing of it runs this frame.
    if (!owner->alive() || !owner->isActiveAndEnabled() || owner->node()->destroyQueued()) continue;
    if (gRoutines[i].step) {
      auto step = gRoutines[i].step;
      // Stays true if the step throws, so a failing routine ends instead of failing again each
      // frame.
      bool done = true;
      SceneAccess::guard(owner, "routine", [&] { done = (*step)(dt); });
      if (done && i < gRoutines.size()) gRoutines[i].cancelled = true;
      continue;
    }
    // Owners skipped above do not get here, so their countdown stands still instead of running
    // out.
    gRoutines[i].remaining -= gRoutines[i].unscaled ? udt : dt;
    // The small margin lets a timer that rounding left just above zero fire now instead of a frame
    // late.
    if (gRoutines[i].remaining > 1e-6f) continue;
    // The callback runs from a copy, since it may grow the list and move the entries.
    Routine r = gRoutines[i];
    // Adding the interval keeps the overshoot: -0.02 with a repeat of 0.5 becomes 0.48, so the
    // rhythm does not drift. The entry is updated before the call so that the callback can still
    // cancel it.
    if (r.repeat >= 0)
      gRoutines[i].remaining += r.repeat;
    else
      gRoutines[i].cancelled = true;
    if (r.fn) {
      SceneAccess::guard(owner, "delayed call", *r.fn);
    } else if (const TypeInfo* t = owner->typeInfo()) {
      if (const MethodInfo* m = t->method(r.method)) {
        SceneAccess::guard(owner, r.method.c_str(), [&] { m->call(owner, {}); });
      }
    }
  }
  std::erase_if(gRoutines, [](const Routine& r) { return r.cancelled; });
}

}  // namespace

void cancelRoutinesOf(Component* c) {
  for (auto& r : gRoutines)
    if (r.owner == c) r.cancelled = true;
}

void installRoutines(Engine& e) {
  // Drops entries whose owners belonged to an earlier engine run.
  gRoutines.clear();
  e.addPhaseHook(FramePhase::Routines, runDue);
}

int Component::delayCall(float seconds, std::function<void()> fn, bool unscaled) {
  Routine r;
  r.owner = this;
  r.remaining = seconds;
  r.unscaled = unscaled;
  r.fn = std::make_shared<std::function<void()>>(std::move(fn));
  return add(std::move(r));
}

void Component::invoke(std::string_view method, float seconds) {
  invokeRepeating(method, seconds, -1);
}

void Component::invokeRepeating(std::string_view method, float delay, float repeat) {
  // Checked here so that a wrong name is reported at the call, not silently ignored when the time
  // comes.
  if (!typeInfo() || !typeInfo()->method(method)) {
    Log::error("invoke: no registered method " + std::string(method) + " on " +
               std::string(typeName()));
    return;
  }
  Routine r;
  r.owner = this;
  r.remaining = delay;
  r.repeat = repeat;
  r.method = std::string(method);
  add(std::move(r));
}

bool Component::isInvoking(std::string_view method) const {
  return std::any_of(gRoutines.begin(), gRoutines.end(), [&](const Routine& r) {
    // Cancelled entries stay in the list until the sweep, so they must be left out here.
    return r.owner == this && !r.cancelled && r.method == method;
  });
}

void Component::cancelInvoke(std::string_view method) {
  for (auto& r : gRoutines)
    if (r.owner == this && r.method == method) r.cancelled = true;
}

int Component::startRoutine(std::function<bool(float)> step) {
  Routine r;
  r.owner = this;
  r.step = std::make_shared<std::function<bool(float)>>(std::move(step));
  return add(std::move(r));
}

void Component::stopRoutine(int id) {
  // Both tests are needed: an id that belongs to another component is ignored.
  for (auto& r : gRoutines)
    if (r.id == id && r.owner == this) r.cancelled = true;
}

void Component::stopAllRoutines() { cancelRoutinesOf(this); }

}  // namespace vm
