#pragma once
#include <any>
#include <deque>
#include <functional>
#include <mutex>

/// Hands work from other threads (the ad SDK's callbacks) to the main thread's next frame.
class MainThreadTaskQueue {
 public:
  /// A queued callback; it receives the payload queued with it.
  using Task = std::function<void(const std::any& payload)>;

  /// Appends a task and its payload. Callable from any thread; waits while a drain runs.
  static void EnqueueTask(Task callback, std::any payload = {});
  /// Runs queued tasks in order until the queue is empty, holding the lock throughout: a task
  /// queued by a running task runs in this drain, one queued by another thread in the next.
  static void ExecuteTasks();
  /// Number of tasks waiting.
  static size_t pendingCount();

  /// Test-only: drops every queued task.
  static void ResetForTests();

 private:
  static std::deque<Task> tasks;
  // Kept in step with `tasks`: entry i belongs to task i.
  static std::deque<std::any> taskObjs;
  // Re-entrant because a running task may enqueue on the main thread during the drain.
  static std::recursive_mutex queueLock;
};
