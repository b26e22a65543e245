#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vm {

/// Runs tasks off the main thread, or on the main loop where the platform has no threads (the
/// browser build). Tasks run one at a time in order of their due time (posting order among
/// equal times), without the worker's lock held, so a task may post more. A task that throws
/// is logged and the worker goes on.
///
/// On the main loop, the engine's frame runs the due tasks (Update phase, before HTTP replies);
/// a task there holds up the frame, so keep tasks short on such platforms. Code that must not
/// block (a rasteriser, a network loop) asks threaded() and does its work in slices when false.
class Worker {
 public:
  /// The clock due times are on.
  using Clock = std::chrono::steady_clock;
  /// One piece of work.
  using Task = std::function<void()>;
  /// Where the tasks run.
  enum class Mode {
    Thread,    ///< a thread of the worker's own
    MainLoop,  ///< the main thread, from runDue() (the engine's frame calls it)
  };

  /// Whether this platform runs threads (false in the browser build, which has none).
  static bool platformHasThreads();
  /// Thread where the platform has threads, else MainLoop.
  static Mode defaultMode() { return platformHasThreads() ? Mode::Thread : Mode::MainLoop; }

  /// `name` appears in the log when a task throws. `now` is the clock due times are read from
  /// (tests pass their own).
  explicit Worker(std::string name, Mode mode = defaultMode(),
                  std::function<Clock::time_point()> now = Clock::now);
  /// Stops the worker: tasks not yet run are dropped.
  ~Worker();
  /// Not copyable: tasks and the thread belong to one worker.
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  /// Starts taking tasks (does nothing while started). Tasks posted before start wait for it.
  void start();
  /// Drops the tasks not yet run and, threaded, joins the thread. Not callable from a task.
  void stop();
  /// Runs `task` as soon as the worker is free. Callable from any thread.
  void post(Task task) { postAt(now_(), std::move(task)); }
  /// Runs `task` once `delay` has passed.
  void postAfter(std::chrono::milliseconds delay, Task task) {
    postAt(now_() + delay, std::move(task));
  }
  /// Runs `work` on the worker, then `done` on the main thread in a later frame (after the
  /// worker's next runDue). `done` is dropped when the worker stops first.
  void post(Task work, Task done);

  /// True while the caller is one of this worker's tasks (its thread, or a task runDue runs).
  bool onThread() const;
  /// Tasks waiting (due or not).
  size_t pendingCount() const;
  /// Where the tasks run: MainLoop, whatever was asked, on a platform without threads.
  Mode mode() const { return mode_; }
  /// True when the tasks run on a thread of their own.
  bool threaded() const { return mode_ == Mode::Thread; }

  /// Main thread, once a frame: a main-loop worker runs the tasks due now (not those they post
  /// for now: the next frame does); every worker then runs the `done` parts of finished work.
  void runDue();
  /// runDue() on every started worker (the engine's frame).
  static void runAllDue();

 private:
  void postAt(Clock::time_point due, Task task);
  void threadLoop();
  // Takes the first task due by `limit`, or returns false.
  bool takeDue(Clock::time_point limit, Task& task);
  void runTask(Task& task);

  std::string name_;
  Mode mode_;
  std::function<Clock::time_point()> now_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  // Keyed by due time, then by a sequence number that keeps posting order.
  std::map<std::pair<Clock::time_point, uint64_t>, Task> tasks_;
  std::vector<Task> finished_;  // `done` parts for the main thread
  uint64_t nextSeq_ = 0;
  bool started_ = false;
  bool stopping_ = false;
  std::thread thread_;
  std::thread::id threadId_;
  int runningDepth_ = 0;  // main-loop mode: inside runDue's task
};

}  // namespace vm
