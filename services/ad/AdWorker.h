#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

/// The reward-video provider's own thread: runs posted jobs in order of their due time (posting
/// order among equal times). Jobs run without the queue's lock held, so a job may post more.
class AdWorker {
 public:
  using Clock = std::chrono::steady_clock;
  using Job = std::function<void()>;

  AdWorker() = default;
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  /// Starts the thread (does nothing while it runs).
  void start();
  /// Drops the jobs not yet run and joins the thread. Not callable from a job.
  void stop();
  /// Runs `job` on the thread as soon as it is free. Callable from any thread.
  void post(Job job) { postAt(Clock::now(), std::move(job)); }
  /// Runs `job` on the thread after `delay`.
  void postAfter(std::chrono::milliseconds delay, Job job) {
    postAt(Clock::now() + delay, std::move(job));
  }
  /// True on the worker thread itself.
  bool onThread() const;
  /// Jobs waiting (due or not).
  size_t pendingCount() const;

 private:
  void postAt(Clock::time_point due, Job job);
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  // Keyed by due time, then by a sequence number that keeps posting order.
  std::map<std::pair<Clock::time_point, uint64_t>, Job> jobs_;
  uint64_t nextSeq_ = 0;
  bool stopping_ = false;
  std::thread thread_;
  std::thread::id threadId_;
};
