/*
 * Runs callbacks queued by other threads on whichever thread drains the queue. Callbacks and
 * payloads sit in two parallel deques, so each push, pop and clear touches both under one lock.
 */
#include "core/MainThreadTaskQueue.h"

#include "velmora/Log.h"

std::deque<MainThreadTaskQueue::Task> MainThreadTaskQueue::tasks;
std::deque<std::any> MainThreadTaskQueue::taskObjs;
std::recursive_mutex MainThreadTaskQueue::queueLock;

void MainThreadTaskQueue::EnqueueTask(Task callback, std::any payload) {
  std::lock_guard lock(queueLock);
  tasks.push_back(std::move(callback));
  taskObjs.push_back(std::move(payload));
}

void MainThreadTaskQueue::ExecuteTasks() {
  std::lock_guard lock(queueLock);
  while (!tasks.empty()) {
    // Both entries leave their deques before the call, so a task that enqueues more work finds the
    // pairs still matched.
    Task task = std::move(tasks.front());
    std::any payload = std::move(taskObjs.front());
    tasks.pop_front();
    taskObjs.pop_front();
    // One failing task must not hold back the ones queued after it.
    if (task) vm::guarded("main-thread task", [&] { task(payload); });
  }
}

size_t MainThreadTaskQueue::pendingCount() {
  std::lock_guard lock(queueLock);
  return tasks.size();
}

void MainThreadTaskQueue::ResetForTests() {
  std::lock_guard lock(queueLock);
  tasks.clear();
  taskObjs.clear();
}
