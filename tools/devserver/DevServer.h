#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HttpIntake.h"

namespace vm {

/// How a DevServer behaves. The fault modes make it misbehave on purpose.
struct DevServerOptions {
  std::string bind = "127.0.0.1";
  int port = 8360;                            ///< 0: any free port (see DevServer::port)
  std::string storage = "devserver-uploads";  ///< where uploaded reports are stored
  int64_t timeOffsetMs = 0;                   ///< added to the clock in /timer replies
  size_t maxBodyBytes = 8u << 20;             ///< larger request bodies are refused with 413
  int maxConcurrent = 4;                      ///< requests handled at once; more wait their turn
  /// A request must have arrived whole this long after its connection (else 408), however
  /// slowly its bytes come: slow clients cannot hold the workers.
  int requestTimeoutMs = 10000;
  size_t maxHeaderBytes = 16u << 10;  ///< a larger request head is refused with 431
  size_t maxHeaderFields = 100;       ///< more header fields are refused with 431
  /// Uploads that would make the storage folder's files larger are refused with 507.
  uint64_t maxStorageBytes = 256u << 20;
  int maxConnections = 64;  ///< requests being received at once; more are answered 503
  // --- fault modes ---
  int delayMs = 0;       ///< wait this long before every reply
  int status = 0;        ///< non-zero: every reply has this status and stores nothing
  bool nonJson = false;  ///< every reply is plain text instead of JSON
  int errCode = 0;       ///< the upload's errCode; non-zero stores nothing
  /// Receives one line per request (none when empty).
  std::function<void(const std::string&)> log;
};

/// The local stand-in for the time server and the report server:
///   POST /timer → {"time": <ms since the epoch + offset>}
///   POST /app/custom/ceshi/getdata/uploadVelmoraBug.php (multipart, part "file") → stores the
///   file under the storage directory and answers {"errCode":0}.
/// Serves on its own threads (one receives every request whole, `maxConcurrent` answer them);
/// usable from tests and from the velmora-devserver tool. Every reply closes its connection.
class DevServer {
 public:
  static constexpr const char* kTimerPath = "/timer";
  static constexpr const char* kUploadPath = "/app/custom/ceshi/getdata/uploadVelmoraBug.php";

  explicit DevServer(DevServerOptions options = {});
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  /// Binds and starts serving in the background; false (with `error()` set) when it cannot.
  bool start();
  /// Stops serving and waits for the server threads; replies being delayed end at once.
  void stop();
  bool running() const { return running_; }
  int port() const { return port_; }
  /// "http://<bind>:<port>".
  std::string baseUrl() const;
  const std::string& error() const { return error_; }

  /// Requests answered so far.
  int requestCount() const { return requests_; }
  /// Files stored so far (full paths), oldest first.
  std::vector<std::string> storedFiles() const;

  /// Turns a client-supplied file name into a plain name safe inside the storage directory:
  /// base name only, characters outside [A-Za-z0-9._-] replaced, never "." or ".."; "" when
  /// nothing usable is left.
  static std::string safeFileName(const std::string& clientName);

 private:
  struct Stored {
    std::string path;   // empty when nothing was stored
    std::string why;    // then: the reason
    bool full = false;  // the reason is the storage quota
  };
  HttpReply handle(const IntakeRequest& request);
  HttpReply upload(const IntakeRequest& request);
  // The reply of the fault mode in force, if one is.
  bool fault(HttpReply& reply);
  bool delay();
  void serve();
  void answer(IntakeRequest request);
  void logLine(const std::string& line);
  Stored storeUpload(const std::string& clientName, const std::string& content);

  DevServerOptions options_;
  int listenFd_ = -1;
  std::unique_ptr<HttpIntake> intake_;
  std::vector<std::thread> workers_;
  std::mutex queueMutex_;
  std::condition_variable queueSignal_;
  std::deque<IntakeRequest> queue_;
  std::atomic<bool> running_{false};
  std::atomic<int> requests_{0};
  int port_ = 0;
  std::string error_;

  mutable std::mutex mutex_;  // guards stored_, storedBytes_ and the file names being chosen
  std::vector<std::string> stored_;
  uint64_t storedBytes_ = 0;
  int generated_ = 0;
  std::mutex stopMutex_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;
};

}  // namespace vm
