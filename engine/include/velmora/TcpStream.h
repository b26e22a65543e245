#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vm {

/// A connected TCP stream over IPv4 (the platform's sockets behind it). Its calls wait, each
/// for a bounded time: use it from a worker thread, never from the frame loop. A `cancel` flag
/// set from another thread ends any wait within kCancelCheckMs.
class TcpStream {
 public:
  /// Default wait for a connection.
  static constexpr int kConnectTimeoutMs = 5000;
  /// Default wait for a send to go out whole (a peer that stops reading fills the buffers).
  static constexpr int kSendTimeoutMs = 5000;
  /// How often a wait looks at its cancel flag.
  static constexpr int kCancelCheckMs = 50;

  /// Connects to `ip` (dotted IPv4) and `port`, waiting at most `timeoutMs`. Null, with the
  /// reason in `error`, when the address is not IPv4, the port is outside 1..65535, nobody
  /// answers, the wait ran out or `cancel` was set.
  static std::unique_ptr<TcpStream> connect(const std::string& ip, int port, int timeoutMs,
                                            std::string* error,
                                            const std::atomic<bool>* cancel = nullptr);
  /// Closes the stream.
  ~TcpStream();
  /// Not copyable: the stream owns its socket.
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  /// Sends all `size` bytes (repeating short writes) within `timeoutMs`. False, with the
  /// reason in `error`, when the connection failed or was closed by the peer (a closed peer
  /// never raises a signal), the time ran out or `cancel` was set.
  bool sendAll(const uint8_t* data, size_t size, std::string* error, int timeoutMs = kSendTimeoutMs,
               const std::atomic<bool>* cancel = nullptr);
  /// Closes the stream; later sends fail.
  void close();
  /// True until close().
  bool isOpen() const { return fd_ >= 0; }

 private:
  explicit TcpStream(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace vm
