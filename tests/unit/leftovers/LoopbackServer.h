#pragma once
// A one-connection TCP server on the loopback interface that records every byte it receives
// until the client closes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <thread>
#include <vector>

namespace vmtest {

class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 1);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    received_ = std::async(std::launch::async, [this] { return serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    if (received_.valid()) received_.wait();
    ::close(listener_);
  }

  int port() const { return port_; }
  /// Everything received, once the client has closed (or after 10 s). A server going away
  /// stops listening at once.
  std::vector<uint8_t> received() { return received_.get(); }

 private:
  std::vector<uint8_t> serve() {
    std::vector<uint8_t> bytes;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pollfd p{listener_, POLLIN, 0};
    while (!stop_ && std::chrono::steady_clock::now() < until && ::poll(&p, 1, 20) == 0) {
    }
    if (!(p.revents & POLLIN)) return bytes;
    int conn = ::accept(listener_, nullptr, nullptr);
    pollfd c{conn, POLLIN, 0};
    uint8_t chunk[4096];
    while (!stop_ && std::chrono::steady_clock::now() < until) {
      if (::poll(&c, 1, 20) == 0) continue;
      ssize_t n = ::recv(conn, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(conn);
    return bytes;
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_ = false;
  std::future<std::vector<uint8_t>> received_;
};

}  // namespace vmtest
