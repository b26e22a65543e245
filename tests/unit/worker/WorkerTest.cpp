/*
 * Tests of the worker's two modes. In main-loop mode tasks run inside runDue on the calling
 * thread, and a hand-moved clock decides what is due. In thread mode tasks run on the worker's own
 * thread, while the follow-up callback waits for runDue on the caller's; there the tests
 * synchronise with promises instead of fixed sleeps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "unit/core_engine/LogCapture.h"
#include "velmora/Worker.h"

namespace {

using namespace std::chrono_literals;
using vm::Worker;

// A clock the test moves by hand, so due times never depend on how fast the machine is.
struct FakeClock {
  // The function from fn() keeps a pointer to this object, so the clock must outlive the worker
  // using it; the tests declare it first.
  Worker::Clock::time_point t{};
  std::function<Worker::Clock::time_point()> fn() {
    return [this] { return t; };
  }
};

// Tasks are posted out of due order on purpose. The two 10 ms tasks share a due time, so posting
// order decides between them. A due time is inclusive: "late" is still waiting at 19 ms and runs
// at exactly 20 ms.
TEST(WorkerMainLoop, RunsDueTasksByDueTimeThenPostingOrder) {
  FakeClock clock;
  Worker w("test", Worker::Mode::MainLoop, clock.fn());
  std::vector<std::string> ran;
  w.postAfter(20ms, [&] { ran.push_back("late"); });
  w.post([&] { ran.push_back("first"); });
  w.postAfter(10ms, [&] { ran.push_back("soon-a"); });
  w.postAfter(10ms, [&] { ran.push_back("soon-b"); });
  w.post([&] { ran.push_back("second"); });

  w.runDue();
  EXPECT_TRUE(ran.empty()) << "nothing runs before start";
  w.start();
  w.runDue();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  clock.t += 10ms;
  w.runDue();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "soon-a", "soon-b"}));
  EXPECT_EQ(w.pendingCount(), 1u);
  clock.t += 9ms;
  w.runDue();
  EXPECT_EQ(ran.size(), 4u);
  clock.t += 1ms;
  w.runDue();
  EXPECT_EQ(ran.back(), "late");
  EXPECT_EQ(w.pendingCount(), 0u);
}

// runDue takes on only what was waiting when the pass began, so a task that posts itself runs once
// per pass.
TEST(WorkerMainLoop, ATaskPostingAgainRunsNextFrameAndThrowingDoesNotStopOthers) {
  FakeClock clock;
  Worker w("test", Worker::Mode::MainLoop, clock.fn());
  w.start();
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    w.post(again);
  };
  w.post(again);
  w.runDue();
  EXPECT_EQ(runs, 1) << "a self-posting task must not hold the frame forever";
  w.runDue();
  EXPECT_EQ(runs, 2);
  // Drops the copy that the second run posted, so it cannot run again in the part below.
  w.stop();

  vmtest::LogCapture logs;
  bool after = false, inside = false;
  w.start();
  w.post([] { throw std::runtime_error("boom"); });
  w.post([&] {
    after = true;
    // In main-loop mode onThread is true only while a task is being run, although the thread is
    // the same before and after.
    inside = w.onThread();
  });
  w.runDue();
  EXPECT_TRUE(after);
  EXPECT_TRUE(inside);
  EXPECT_FALSE(w.onThread());
  EXPECT_NE(logs.find(vm::LogKind::Exception, "boom"), nullptr);
}

// First shows that the follow-up normally runs, then queues the same work again and stops before
// it is run. After the restart the clock is past the 5 ms due time, so "late" stays unset because
// it was dropped, not because it was early.
TEST(WorkerMainLoop, StopDropsWaitingTasksAndFinishedWork) {
  FakeClock clock;
  Worker w("test", Worker::Mode::MainLoop, clock.fn());
  w.start();
  bool late = false, done = false;
  w.postAfter(5ms, [&] { late = true; });
  w.post([] {}, [&] { done = true; });
  w.runDue();
  EXPECT_TRUE(done) << "main-loop work hands back in the same pass";
  done = false;
  w.post([] {}, [&] { done = true; });
  w.stop();
  clock.t += 5ms;
  w.start();
  w.runDue();
  EXPECT_FALSE(late);
  EXPECT_FALSE(done);
}

TEST(WorkerThread, WorkRunsOffTheMainThreadAndHandsBackOnRunDue) {
  Worker w("test", Worker::Mode::Thread);
  ASSERT_TRUE(w.threaded());
  w.start();
  std::promise<std::thread::id> workThread;
  std::promise<void> workDone;
  bool onWorker = false;
  // A default id stands for no thread, so it doubles as the "not called yet" mark. The callback
  // runs inside runDue on this thread, so no lock is needed.
  std::thread::id doneThread;
  w.post(
      [&] {
        // Written before the promise is set, so the test may read it once the future is ready.
        onWorker = w.onThread();
        workThread.set_value(std::this_thread::get_id());
        workDone.set_value();
      },
      [&] { doneThread = std::this_thread::get_id(); });
  auto worker = workThread.get_future();
  ASSERT_EQ(worker.wait_for(60s), std::future_status::ready);
  EXPECT_NE(worker.get(), std::this_thread::get_id());
  EXPECT_TRUE(onWorker);
  EXPECT_FALSE(w.onThread());
  workDone.get_future().wait();
  // `done` is queued right after the work returns, under the worker's lock; wait for it.
  for (int i = 0; i < 6000 && doneThread == std::thread::id(); ++i) {
    w.runDue();
    if (doneThread == std::thread::id()) std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(doneThread, std::this_thread::get_id());
}

// Work posted before start is kept. The first task blocks the worker until the gate opens, and the
// last immediate one signals that 0, 1 and 2 are done.
TEST(WorkerThread, TasksRunInOrderAndStopJoinsWithTheRestDropped) {
  Worker w("test", Worker::Mode::Thread);
  std::vector<int> ran;
  std::promise<void> gate, third;
  auto open = gate.get_future().share();
  w.post([open] { open.wait(); });
  for (int i = 0; i < 3; ++i) w.post([&ran, i] { ran.push_back(i); });
  w.post([&] { third.set_value(); });
  w.postAfter(1h, [&] { ran.push_back(99); });
  w.start();
  gate.set_value();
  ASSERT_EQ(third.get_future().wait_for(60s), std::future_status::ready);
  // Joining the thread makes it sound to read the vector without a lock. The one-hour task is
  // dropped, not waited for, so 99 never appears.
  w.stop();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(w.pendingCount(), 0u);
}

}  // namespace
