/*
 * Turns a delay into a step function that adds up frame times and returns true once the action's
 * turn has come.
 */
#include "ui/TimerDelay.h"

#include <memory>
#include <utility>

#include "velmora/Component.h"

std::function<bool(float)> TimerDelay::DelayToInvoke(std::function<void()> action,
                                                     float delaySeconds) {
  // Shared because copying a std::function copies its closure; each copy must add to the same
  // total.
  auto elapsed = std::make_shared<float>(0.0f);
  return [action = std::move(action), delaySeconds, elapsed](float dt) {
    *elapsed += dt;
    // The same tolerance as the engine's delayed calls, so 30 frames of 1/60 s make 0.5 s.
    if (delaySeconds - *elapsed > 1e-6f) return false;
    if (action) action();
    return true;
  };
}

int TimerDelay::DelayToInvoke(vm::Component* owner, std::function<void()> action,
                              float delaySeconds) {
  if (!owner) return 0;
  return owner->startRoutine(DelayToInvoke(std::move(action), delaySeconds));
}
