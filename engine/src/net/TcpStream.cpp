#include "velmora/TcpStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vm {
namespace {

std::string reason(const char* what, int code) {
  return std::string(what) + ": " + std::strerror(code);
}

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::unique_ptr<TcpStream> TcpStream::connect(const std::string& ip, int port, int timeoutMs,
                                              std::string* error) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  if (inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) != 1) {
    setError(error, "\"" + ip + "\" is not an IPv4 address");
    return nullptr;
  }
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
  // Connect without blocking, then wait for the answer no longer than the timeout.
  int flags = fcntl(fd, F_GETFL, 0);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno != EINPROGRESS) {
      setError(error, reason("connect", errno));
      return nullptr;
    }
    pollfd p{fd, POLLOUT, 0};
    int ready;
    do {
      ready = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) {
      setError(error, "no connection within " + std::to_string(timeoutMs) + " ms");
      return nullptr;
    }
    int soError = 0;
    socklen_t len = sizeof soError;
    if (ready < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0) {
      setError(error, reason("connect", ready < 0 ? errno : soError));
      return nullptr;
    }
  }
  fcntl(fd, F_SETFL, flags);
  return stream;
}

TcpStream::~TcpStream() { close(); }

void TcpStream::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

bool TcpStream::sendAll(const uint8_t* data, size_t size, std::string* error) {
  if (fd_ < 0) {
    setError(error, "the connection is closed");
    return false;
  }
  size_t sent = 0;
  while (sent < size) {
    ssize_t n = ::send(fd_, data + sent, size - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      setError(error, reason("send", n < 0 ? errno : EPIPE));
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace vm
