#pragma once
#include <functional>

namespace vm {
class Component;
}

/// Delayed calls on game time, owned by a component: stopping the routine, destroying the
/// owner or deactivating its node cancels the call.
class TimerDelay {
 public:
  /// A routine step that waits `delaySeconds` of game time, then calls `action` once. Start it
  /// with owner->startRoutine(...).
  static std::function<bool(float)> DelayToInvoke(std::function<void()> action, float delaySeconds);
  /// Starts DelayToInvoke(action, delaySeconds) on `owner`; returns the routine id for
  /// owner->stopRoutine (0 when there is no owner).
  static int DelayToInvoke(vm::Component* owner, std::function<void()> action, float delaySeconds);
};
