#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "velmora/TcpStream.h"

class SocketClient;

/// A minimal TCP client for a game server: connects to an IPv4 address and sends a login. It
/// only sends; nothing reads replies. Connecting and sending run on the socket's own worker
/// thread, in the order asked, so the frame loop never waits for the network.
class GameSocket {
 public:
  /// Logged when connecting fails (wrong IP or port, or the server is not running).
  static constexpr const char* kConnectFailed = "IP端口号错误或者服务器未开启";
  /// Message id of the login.
  static constexpr int16_t kLoginId = 1001;

  /// The singleton, created on the first call.
  static GameSocket& Instance();

  /// The framer of the open connection; null until a connect succeeds. Changed on the worker
  /// thread only, read through client().
  std::shared_ptr<SocketClient> socketClient;
  /// Last field of every message head; never changed.
  int16_t randomShort = 0;
  /// How long a connect waits for the server, in milliseconds.
  int connectTimeoutMs = 5000;
  /// How long a send waits for a server that does not read, in milliseconds.
  int sendTimeoutMs = vm::TcpStream::kSendTimeoutMs;

  /// Connects on the worker thread; the future reads true once connected. On failure the log
  /// gets kConnectFailed (with the reason) and socketClient keeps its previous value.
  std::shared_future<bool> connect(const std::string& ip, int port);
  /// The 8-byte head: message id, user id, randomShort, big-endian.
  std::vector<uint8_t> getHeadBuffer(int16_t msgId, int32_t userId) const;
  /// Sends the login message (head of kLoginId and user 0, then the login text) on the worker
  /// thread; the future reads false, with an error logged, when there is no connection or the
  /// send failed.
  std::shared_future<bool> login(const std::string& userName, const std::string& password);
  /// The compact JSON {"username": …, "password": …}; invalid UTF-8 is replaced.
  static std::string loginText(const std::string& userName, const std::string& password);
  /// The framer under the lock.
  std::shared_ptr<SocketClient> client() const;

  /// Ends the worker: work still queued is dropped (its futures read false) and the work in
  /// hand is cancelled, whatever the peer does; returns within about kCancelCheckMs. Later
  /// work reads false at once. The destructor calls it, so the process exits promptly.
  void shutdown();

  /// Test-only: waits for the queued work, then closes and forgets the connection; a shut
  /// down socket takes work again.
  static void ResetForTests();

  ~GameSocket();
  GameSocket(const GameSocket&) = delete;
  GameSocket& operator=(const GameSocket&) = delete;

 private:
  GameSocket() = default;
  /// Queues `work` for the worker thread (started on first use).
  std::shared_future<bool> run(std::function<bool()> work);
  void workerLoop();
  bool sendLogin(const std::string& text);

  mutable std::mutex clientMutex_;
  std::mutex queueMutex_;
  std::condition_variable queued_;
  struct Task {
    std::function<bool()> work;
    std::promise<bool> done;
  };
  /// Runs one task and settles its future (false when it throws).
  void runTask(Task& task);
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::atomic<bool> cancel_ = false;
  std::thread worker_;
};
