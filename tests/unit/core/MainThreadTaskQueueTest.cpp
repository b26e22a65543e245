/*
 * Checks in what order, in which drain and on which thread queued callbacks run. ExecuteTasks runs
 * them on the calling thread and hands each its payload as std::any, which the callback must cast
 * back to the exact type stored. The queue is static state, so the tests rely on CoreTest to reset
 * it between them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "core/MainThreadTaskQueue.h"
#include "unit/core/CoreTestEnv.h"

namespace {

using coretest::CoreTest;

class MainThreadTaskQueueTest : public CoreTest {};

TEST_F(MainThreadTaskQueueTest, TasksRunInOrderWithTheirOwnPayloads) {
  std::vector<std::string> seen;
  // The payload is stored as std::string because any_cast would throw on a stored const char
  // pointer.
  for (const char* p : {"a", "b", "c"})
    MainThreadTaskQueue::EnqueueTask(
        [&](const std::any& v) { seen.push_back(std::any_cast<std::string>(v)); }, std::string(p));
  MainThreadTaskQueue::EnqueueTask(nullptr, 5);  // an absent callback is skipped
  MainThreadTaskQueue::EnqueueTask(
      [&](const std::any& v) { seen.push_back(v.has_value() ? "?" : "none"); });
  MainThreadTaskQueue::ExecuteTasks();
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "none"}));
  EXPECT_EQ(MainThreadTaskQueue::pendingCount(), 0u);
}

TEST_F(MainThreadTaskQueueTest, ATaskQueuedByARunningTaskRunsInTheSameDrain) {
  std::vector<int> seen;
  MainThreadTaskQueue::EnqueueTask([&](const std::any&) {
    seen.push_back(1);
    // This call comes from inside the drain, so it must not wait for the lock the drain holds. The
    // new task goes behind the one already queued, giving 1, 2, 3.
    MainThreadTaskQueue::EnqueueTask(
        [&](const std::any& v) { seen.push_back(std::any_cast<int>(v)); }, 3);
  });
  MainThreadTaskQueue::EnqueueTask([&](const std::any&) { seen.push_back(2); });
  MainThreadTaskQueue::ExecuteTasks();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadTaskQueueTest, ATaskFromAnotherThreadDuringADrainRunsInTheNextOne) {
  std::thread::id mainId = std::this_thread::get_id();
  std::atomic<bool> ranLate{false};
  std::thread::id ranOn;
  int payloadSeen = 0;
  std::thread producer;
  // Keeps the first task from returning before the producer thread has started.
  std::latch producing(1);
  MainThreadTaskQueue::EnqueueTask([&](const std::any&) {
    producer = std::thread([&] {
      producing.count_down();
      MainThreadTaskQueue::EnqueueTask(
          [&](const std::any& v) {
            ranOn = std::this_thread::get_id();
            payloadSeen = std::any_cast<int>(v);
            ranLate = true;
          },
          42);
    });
    // The producer runs while this drain holds the lock; whether its enqueue meets the lock
    // or comes just after the drain, the task must wait for the next drain.
    producing.wait();
  });
  MainThreadTaskQueue::ExecuteTasks();
  // Joining inside the task could deadlock, as the producer may be waiting for the lock held by
  // that drain.
  producer.join();
  EXPECT_FALSE(ranLate);
  EXPECT_EQ(MainThreadTaskQueue::pendingCount(), 1u);
  MainThreadTaskQueue::ExecuteTasks();
  EXPECT_TRUE(ranLate);
  // The task runs on the draining thread, not on the one that queued it.
  EXPECT_EQ(ranOn, mainId);
  EXPECT_EQ(payloadSeen, 42);
}

TEST_F(MainThreadTaskQueueTest, AFailingTaskIsLoggedAndTheRestStillRun) {
  coretest::LogCapture logs(vm::LogKind::Exception);
  bool after = false;
  MainThreadTaskQueue::EnqueueTask([](const std::any&) { throw std::runtime_error("task broke"); });
  MainThreadTaskQueue::EnqueueTask([&](const std::any&) { after = true; });
  // The exception must be caught for each task; escaping from here, it would drop the second task
  // and fail the test.
  MainThreadTaskQueue::ExecuteTasks();
  EXPECT_TRUE(after);
  EXPECT_TRUE(logs.contains("task broke"));
}

}  // namespace
