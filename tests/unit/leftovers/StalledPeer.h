#pragma once
// A TCP peer on the loopback interface that accepts a connection and then never reads, with
// receive buffers as small as the system allows: a sender to it soon has to wait.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vmtest {

class StalledPeer {
 public:
  StalledPeer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int small = 1024;
    ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);  // accepted inherit it
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The kernel completes connections on the backlog: nobody needs to accept them.
    ::listen(listener_, 64);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~StalledPeer() { ::close(listener_); }
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
};

}  // namespace vmtest
