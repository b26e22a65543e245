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

/// Runs transfers on libcurl's multi interface on one thread of its own, which also loads
/// libcurl (a missing library fails every request with the reason). Finished transfers
/// queue up until the main thread takes them. Destruction cancels what is left and joins.
class HttpWorker {
 public:
  HttpWorker();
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
  void run();
  void start(HttpJob job);
  void finish(Transfer* t, int curlCode);
  void discard(int id);
  void wake();
  void refuseAll(const std::string& why);

  std::mutex mutex_;
  std::vector<HttpJob> incoming_;
  std::vector<int> cancels_;
  std::vector<HttpResponse> finished_;
  bool stop_ = false;
  std::condition_variable idle_;       // wakes a worker that has no library
  std::atomic<void*> multi_{nullptr};  // CURLM*, used only by the worker thread (wake-ups excepted)
  std::vector<std::unique_ptr<Transfer>> active_;
  std::thread thread_;
};

}  // namespace vm
