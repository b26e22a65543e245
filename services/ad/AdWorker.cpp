/*
 * Runs jobs one at a time on a single thread, taking them from a map sorted by due time. The loop
 * sleeps until the earliest job is due or a post or stop wakes it, then looks at the map afresh.
 */
#include "services/ad/AdWorker.h"

#include <cassert>

#include "velmora/Log.h"

AdWorker::~AdWorker() { stop(); }

void AdWorker::start() {
  std::lock_guard lock(mutex_);
  if (thread_.joinable()) return;
  stopping_ = false;
  // The new thread blocks on the mutex until start() returns, so no job can run before threadId_
  // is set.
  thread_ = std::thread([this] { run(); });
  threadId_ = thread_.get_id();
}

void AdWorker::stop() {
  std::thread finished;
  {
    std::lock_guard lock(mutex_);
    assert(std::this_thread::get_id() != threadId_ && "AdWorker::stop from its own thread");
    if (!thread_.joinable() || std::this_thread::get_id() == threadId_) return;
    stopping_ = true;
    jobs_.clear();
    // Joining happens outside the lock because the loop must take the lock again to see stopping_;
    // a job already running finishes first.
    finished = std::move(thread_);
  }
  wake_.notify_all();
  finished.join();
  std::lock_guard lock(mutex_);
  threadId_ = {};
}

bool AdWorker::onThread() const {
  std::lock_guard lock(mutex_);
  return std::this_thread::get_id() == threadId_;
}

size_t AdWorker::pendingCount() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void AdWorker::postAt(Clock::time_point due, Job job) {
  {
    std::lock_guard lock(mutex_);
    // After a stop, posts are dropped until the next start().
    if (stopping_) return;
    jobs_.emplace(std::make_pair(due, nextSeq_++), std::move(job));
  }
  // The new job may be due before the one the loop is sleeping for.
  wake_.notify_all();
}

void AdWorker::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto first = jobs_.begin();
    // A copy: the wait lets go of the lock, and the entry may be gone when it wakes.
    Clock::time_point due = first->first.first;
    if (due > Clock::now()) {
      wake_.wait_until(lock, due);
      continue;
    }
    Job job = std::move(first->second);
    jobs_.erase(first);
    lock.unlock();
    // A listener that throws must not take the provider's thread down with it.
    vm::guarded("reward video provider", job);
    lock.lock();
  }
}
