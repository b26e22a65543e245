#include "velmora/Worker.h"

#include <algorithm>
#include <cassert>

#include "Subsystems.h"
#include "velmora/Engine.h"
#include "velmora/Log.h"

namespace vm {
namespace {

// Recursive: a task that runAllDue runs may make or destroy a worker.
std::recursive_mutex& registryMutex() {
  static std::recursive_mutex m;
  return m;
}
std::vector<Worker*>& registry() {
  static std::vector<Worker*> workers;
  return workers;
}

}  // namespace

bool Worker::platformHasThreads() {
#ifdef __EMSCRIPTEN__
  // Threads there need SharedArrayBuffer and special server headers; the site must work on
  // any static host.
  return false;
#else
  return true;
#endif
}

Worker::Worker(std::string name, Mode mode, std::function<Clock::time_point()> now)
    : name_(std::move(name)), mode_(mode), now_(std::move(now)) {
  // Threaded tasks are impossible here; run them on the main loop instead of never.
  if (!platformHasThreads()) mode_ = Mode::MainLoop;
  std::lock_guard lock(registryMutex());
  registry().push_back(this);
}

Worker::~Worker() {
  stop();
  std::lock_guard lock(registryMutex());
  auto& all = registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Worker::start() {
  std::lock_guard lock(mutex_);
  if (started_) return;
  started_ = true;
  stopping_ = false;
  if (mode_ != Mode::Thread) return;
  thread_ = std::thread([this] { threadLoop(); });
  threadId_ = thread_.get_id();
}

void Worker::stop() {
  std::thread finished;
  {
    std::lock_guard lock(mutex_);
    assert(!(std::this_thread::get_id() == threadId_ || runningDepth_ > 0) &&
           "Worker::stop from one of its own tasks");
    if (std::this_thread::get_id() == threadId_ || runningDepth_ > 0) return;
    stopping_ = true;
    tasks_.clear();
    finished_.clear();
    finished = std::move(thread_);
  }
  wake_.notify_all();
  if (finished.joinable()) finished.join();
  std::lock_guard lock(mutex_);
  threadId_ = {};
  started_ = false;
  stopping_ = false;
}

void Worker::post(Task work, Task done) {
  post([this, work = std::move(work), done = std::move(done)]() mutable {
    if (work) work();
    std::lock_guard lock(mutex_);
    if (!stopping_ && done) finished_.push_back(std::move(done));
  });
}

bool Worker::onThread() const {
  std::lock_guard lock(mutex_);
  if (mode_ == Mode::Thread) return std::this_thread::get_id() == threadId_;
  return runningDepth_ > 0;
}

size_t Worker::pendingCount() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

void Worker::postAt(Clock::time_point due, Task task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.emplace(std::make_pair(due, nextSeq_++), std::move(task));
  }
  wake_.notify_all();
}

bool Worker::takeDue(Clock::time_point limit, Task& task) {
  if (tasks_.empty() || tasks_.begin()->first.first > limit) return false;
  task = std::move(tasks_.begin()->second);
  tasks_.erase(tasks_.begin());
  return true;
}

void Worker::runTask(Task& task) {
  // A task that throws must not take the worker down with it.
  guarded(name_.c_str(), task);
}

void Worker::threadLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // A copy: the wait lets go of the lock, and the entry may be gone when it wakes.
    Clock::time_point due = tasks_.begin()->first.first;
    if (due > now_()) {
      wake_.wait_until(lock, due);
      continue;
    }
    Task task;
    takeDue(due, task);
    lock.unlock();
    runTask(task);
    lock.lock();
  }
}

void Worker::runDue() {
  std::unique_lock lock(mutex_);
  if (!started_) return;
  if (mode_ == Mode::MainLoop) {
    // Only what was posted before this call: a task that posts itself again runs next frame.
    uint64_t before = nextSeq_;
    Clock::time_point limit = now_();
    Task task;
    while (!stopping_ && !tasks_.empty() && tasks_.begin()->first.second < before &&
           takeDue(limit, task)) {
      ++runningDepth_;
      lock.unlock();
      runTask(task);
      lock.lock();
      --runningDepth_;
    }
  }
  std::vector<Task> done;
  done.swap(finished_);
  lock.unlock();
  for (Task& d : done) guarded(name_.c_str(), d);
}

void Worker::runAllDue() {
  // Held throughout, so no other thread's worker finishes its destruction while it is pumped.
  std::lock_guard lock(registryMutex());
  std::vector<Worker*> all = registry();
  for (Worker* w : all) {
    // One destroyed by an earlier worker's task is skipped.
    if (std::find(registry().begin(), registry().end(), w) == registry().end()) continue;
    w->runDue();
  }
}

void installWorkers(Engine& e) { e.addPhaseHook(FramePhase::Update, Worker::runAllDue); }

}  // namespace vm
