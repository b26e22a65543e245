/*
 * Opens an IPv4 connection and sends bytes over it on a non-blocking socket. When connect or send
 * cannot finish at once, both wait in the same poll loop, which watches a deadline and an optional
 * cancel flag. The descriptor belongs to a TcpStream as soon as it exists, so later failure
 * returns close it. Failures come back as null or false, with the reason written only if the
 * caller passed a string.
 */
#include "velmora/TcpStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace vm {
namespace {

std::string reason(const char* what, int code) {
  return std::string(what) + ": " + std::strerror(code);
}

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

enum class Wait { Ready, TimedOut, Cancelled, Failed };

// Waits for `events` on `fd` until `deadline`, looking at `cancel` every kCancelCheckMs.
Wait waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline,
             const std::atomic<bool>* cancel) {
  // A poll slice that ends without an event, or is interrupted by a signal, goes round again to
  // recheck the flag and the clock.
  for (;;) {
    if (cancel && cancel->load()) return Wait::Cancelled;
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return Wait::TimedOut;
    // Rounded up: with 0.4 ms left, poll sleeps 1 ms instead of spinning on a zero timeout.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    pollfd p{fd, events, 0};
    int ready =
        ::poll(&p, 1, static_cast<int>(std::min<long long>(left, TcpStream::kCancelCheckMs)));
    if (ready < 0 && errno != EINTR) return Wait::Failed;
    // Errors and hang-ups also count as ready, so the caller must still ask the socket what
    // happened.
    if (ready > 0) return Wait::Ready;
  }
}

std::chrono::steady_clock::time_point after(int ms) {
  // A negative timeout counts as 0, which makes waitFor time out without polling.
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
}

}  // namespace

std::unique_ptr<TcpStream> TcpStream::connect(const std::string& ip, int port, int timeoutMs,
                                              std::string* error, const std::atomic<bool>* cancel) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  if (inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) != 1) {
    setError(error, "\"" + ip + "\" is not an IPv4 address");
    return nullptr;
  }
  // Checked before the cast to 16 bits, where 65536 would wrap to 0.
  if (port < 1 || port > 65535) {
    setError(error, "port " + std::to_string(port) + " is outside 1..65535");
    return nullptr;
  }
  addr.sin_port = htons(static_cast<uint16_t>(port));
#ifdef __EMSCRIPTEN__
  // A page may open no raw TCP connection (Emscripten would tunnel it over a WebSocket that
  // no game server speaks).
  setError(error, "TCP connections are not available in the browser");
  return nullptr;
#endif
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    setError(error, reason("socket", errno));
    return nullptr;
  }
  std::unique_ptr<TcpStream> stream(new TcpStream(fd));
  // Never blocking: every wait is a poll with a deadline, so no peer can hold the thread.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno != EINPROGRESS) {
      setError(error, reason("connect", errno));
      return nullptr;
    }
    switch (waitFor(fd, POLLOUT, after(timeoutMs), cancel)) {
      case Wait::TimedOut:
        setError(error, "no connection within " + std::to_string(timeoutMs) + " ms");
        return nullptr;
      case Wait::Cancelled:
        setError(error, "cancelled");
        return nullptr;
      case Wait::Failed:
        setError(error, reason("connect", errno));
        return nullptr;
      case Wait::Ready:
        break;
    }
    // Writable only means the attempt has ended; SO_ERROR tells a connection from a refusal.
    int soError = 0;
    socklen_t len = sizeof soError;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0) {
      setError(error, reason("connect", soError));
      return nullptr;
    }
  }
  return stream;
}

TcpStream::~TcpStream() { close(); }

void TcpStream::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  // Marks the stream closed, so a second close cannot hit a reused descriptor number.
  fd_ = -1;
}

bool TcpStream::sendAll(const uint8_t* data, size_t size, std::string* error, int timeoutMs,
                        const std::atomic<bool>* cancel) {
  if (fd_ < 0) {
    setError(error, "the connection is closed");
    return false;
  }
  auto deadline = after(timeoutMs);
  size_t sent = 0;
  while (sent < size) {
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and by default end
    // the process.
    ssize_t n = ::send(fd_, data + sent, size - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // The send buffer is full. The deadline and cancel flag matter only here, so bytes the kernel
    // takes at once go out regardless.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      Wait w = waitFor(fd_, POLLOUT, deadline, cancel);
      if (w == Wait::Ready) continue;
      setError(error, w == Wait::TimedOut
                          ? "send: the peer took nothing for " + std::to_string(timeoutMs) + " ms"
                      : w == Wait::Cancelled ? std::string("send: cancelled")
                                             : reason("send", errno));
      return false;
    }
    if (n <= 0) {
      setError(error, reason("send", n < 0 ? errno : EPIPE));
      return false;
    }
    // A send may be partial: if 600 of 1000 bytes go, the next round offers the last 400.
    sent += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace vm
