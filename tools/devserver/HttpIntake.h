#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HttpReply.h"
#include "RequestHead.h"

namespace vm {

/// What one request may take before a handler sees it.
struct IntakeLimits {
  int requestTimeoutMs = 10000;  ///< from the connection to the request's last byte
  RequestHead::Limits head;
  size_t maxBodyBytes = 8u << 20;
  int maxConnections = 64;  ///< connections being read at once; more are answered 503
};

/// A request read whole, handed on with its connection (non-blocking; the receiver closes it).
struct IntakeRequest {
  int fd = -1;
  std::string remote;
  RequestHead head;
  std::string body;
  /// The request's deadline, which also bounds the reply's writing.
  std::chrono::steady_clock::time_point deadline;
};

/// Accepts connections and reads each request whole on a thread of its own that never
/// blocks on a client: a request has `requestTimeoutMs` from its connection to its last byte
/// (408 after), its head is capped in bytes and fields (431) and its body in bytes (413). A
/// slow or endless client so costs a connection slot for a bounded time and never a worker.
/// Refusals are answered here; complete requests go to `deliver`.
class HttpIntake {
 public:
  using Deliver = std::function<void(IntakeRequest)>;
  /// Hears each request refused here, before its reply goes out.
  using Refused =
      std::function<void(const std::string& remote, const RequestHead&, const HttpReply&)>;

  HttpIntake(int listenFd, IntakeLimits limits, Deliver deliver, Refused refused);
  ~HttpIntake();
  HttpIntake(const HttpIntake&) = delete;
  HttpIntake& operator=(const HttpIntake&) = delete;

  /// Starts the thread; false (with `error`) when it cannot.
  bool start(std::string& error);
  /// Ends the thread and closes the connections it still reads (not the listening socket).
  void stop();

 private:
  struct Connection {
    int fd = -1;
    std::string remote;
    std::string in;
    std::chrono::steady_clock::time_point deadline;
    RequestHead head;
    bool headRead = false;
    size_t headBytes = 0;
    size_t bodyBytes = 0;
    bool draining = false;  // refused: what the client still sends is read and dropped
    size_t drained = 0;
  };

  void loop();
  void acceptAll();
  // Reads what the connection has; true when it is finished with here.
  bool readFrom(Connection& c);
  bool drain(Connection& c);
  // Checks a head just completed; true when the request was refused.
  bool refusedHead(Connection& c);
  void refuse(Connection& c, HttpReply reply);

  int listenFd_;
  IntakeLimits limits_;
  Deliver deliver_;
  Refused refused_;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::vector<Connection> open_;  // touched by the thread only
};

}  // namespace vm
