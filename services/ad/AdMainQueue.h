#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vm {
class Object;
}

/// The reward-video provider's way onto the main thread: a queue any thread may post to,
/// drained once per frame by an engine phase hook. Its lock is held only to move the queue,
/// never while a call runs, so posting never waits for a drain.
class AdMainQueue {
 public:
  /// Queues `fn` for the next drain. Callable from any thread.
  void post(std::function<void()> fn);
  /// Queues `fn` for the first drain at least `gameSeconds` of unscaled game time after the
  /// drain that first sees it (the clock is read on the main thread only). Any thread.
  void postAfter(float gameSeconds, std::function<void()> fn);
  /// Hooks the drain into the running engine's frame (again after an engine restart).
  /// Main thread only.
  void attach();
  /// Runs what is queued now; calls queued meanwhile wait for the next drain. Main thread.
  void drain();
  /// Calls waiting.
  size_t pendingCount() const;
  /// Drops queued calls.
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> calls_;
  struct Timed {
    float delay = 0;
    float due = 0;
    bool stamped = false;  // due is set by the first drain that sees the call
    std::function<void()> fn;
  };
  std::vector<Timed> timed_;
  // The scene root the hook was added under: the engine clears its hooks when it shuts down.
  std::weak_ptr<const vm::Object> attachedTo_;
  bool attached_ = false;
};
