#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "velmora/Http.h"
#include "velmora/Worker.h"

namespace vm {

/// One transfer as the worker thread sees it: everything already turned into bytes and lines.
struct HttpJob {
  int id = 0;
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::string> headerLines;  ///< "Name: value"
  std::string payload;                   ///< POST and PUT body
  std::string downloadPath;
  long timeoutMs = 60000;
};

/// Runs transfers on libcurl's multi interface on a worker of its own: a thread that sleeps in
/// curl, or where the platform has no threads, one non-blocking slice a frame on the main
/// loop. The worker loads libcurl first (a missing library fails every request with the
/// reason). Finished transfers queue up until the main thread takes them. Destruction cancels what
/// is left and joins.
class HttpWorker {
 public:
  explicit HttpWorker(Worker::Mode mode = Worker::defaultMode());
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void submit(HttpJob job);
  /// Stops the transfer `id`; nothing is reported for it.
  void cancel(int id);
  /// Replies finished since the last call.
  std::vector<HttpResponse> takeFinished();

 private:
  struct Transfer;
  // One round: new jobs and cancels taken, transfers advanced, finished ones queued; waits up
  // to `waitMs` for activity. False once stopping.
  bool pump(int waitMs);
  void pumpSlice();
  void start(HttpJob job);
  void finish(Transfer* t, int curlCode);
  void discard(int id);
  void wake();
  void refuseSlice();

  std::mutex mutex_;
  std::vector<HttpJob> incoming_;
  std::vector<int> cancels_;
  std::vector<HttpResponse> finished_;
  bool stop_ = false;
  std::atomic<void*> multi_{nullptr};  // CURLM*, used only by the worker (wake-ups excepted)
  std::condition_variable idle_;       // wakes a worker that has no library
  std::string refusal_;                // why there is no library; set by the worker
  std::vector<std::unique_ptr<Transfer>> active_;
  Worker loop_;  // last: stopped before the transfers it touches go away
};

}  // namespace vm
