#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vm {

/// A connected TCP stream over IPv4 (the platform's sockets behind it). Blocking calls: use it
/// from a worker thread, never from the frame loop.
class TcpStream {
 public:
  /// Default wait for a connection.
  static constexpr int kConnectTimeoutMs = 5000;

  /// Connects to `ip` (dotted IPv4) and `port`, waiting at most `timeoutMs`. Null, with the
  /// reason in `error`, when the address is not IPv4, the port is outside 1..65535, nobody
  /// answers or the wait ran out.
  static std::unique_ptr<TcpStream> connect(const std::string& ip, int port, int timeoutMs,
                                            std::string* error);
  ~TcpStream();
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  /// Sends all `size` bytes (repeating short writes). False, with the reason in `error`, when
  /// the connection failed or was closed by the peer; a closed peer never raises a signal.
  bool sendAll(const uint8_t* data, size_t size, std::string* error);
  /// Closes the stream; later sends fail.
  void close();
  bool isOpen() const { return fd_ >= 0; }

 private:
  explicit TcpStream(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace vm
