/*
 * Reads HTTP requests from many clients on one thread, which polls a wake pipe, the listening
 * socket and the open connections together. A connection collects bytes in readFrom() until its
 * head parses and its body is whole, then its socket and contents move to the deliver callback. A
 * refused one gets its reply at once and stays open only to be drained. One deadline per
 * connection drives both the request timeout and the end of draining. start() must succeed before
 * stop() has a thread to join, and open_ belongs to that thread until the join.
 */
#include "HttpIntake.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace vm {
namespace {

using Clock = std::chrono::steady_clock;

// A refused client may still be sending its body or its endless head: read and dropped for
// this long (or this much) so that it reads the reply instead of a reset connection.
constexpr auto kDrainTime = std::chrono::seconds(1);
constexpr size_t kDrainBytes = 8u << 20;
// One connection's turn in a round, so one fast sender cannot starve the others.
constexpr size_t kReadPerRound = 1u << 20;

// An address family other than IPv4 and IPv6 gives an empty string.
std::string remoteOf(const sockaddr_storage& addr) {
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET)
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(addr).sin_addr, text, sizeof text);
  else if (addr.ss_family == AF_INET6)
    ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(addr).sin6_addr, text,
                sizeof text);
  return text;
}

// Resetting the descriptor to -1 makes a repeated close do nothing, so a number the system has
// since reused is not closed by mistake. stop() and loop() rely on this.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

HttpIntake::HttpIntake(int listenFd, IntakeLimits limits, Deliver deliver, Refused refused)
    : listenFd_(listenFd),
      limits_(limits),
      deliver_(std::move(deliver)),
      refused_(std::move(refused)) {}

// Destroying a std::thread that is still joinable would terminate the process, so the join in
// stop() has to come first.
HttpIntake::~HttpIntake() { stop(); }

// The listening socket is made non-blocking because acceptAll() accepts until a call fails; a
// blocking socket would hang the thread after the last waiting client.
bool HttpIntake::start(std::string& error) {
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  ::fcntl(listenFd_, F_SETFL, ::fcntl(listenFd_, F_GETFL) | O_NONBLOCK);
  stopping_ = false;
  thread_ = std::thread([this] { loop(); });
  return true;
}

// The flag is set before the byte is written, so the thread that wakes from poll() already sees
// it. Without the byte it could sleep for about a second more. After the join nobody else touches
// open_, and a second call finds no thread and only -1 descriptors.
void HttpIntake::stop() {
  if (thread_.joinable()) {
    stopping_ = true;
    char one = 1;
    ssize_t ignored = ::write(wake_[1], &one, 1);
    (void)ignored;
    thread_.join();
  }
  for (Connection& c : open_) closeFd(c.fd);
  open_.clear();
  closeFd(wake_[0]);
  closeFd(wake_[1]);
}

void HttpIntake::loop() {
  std::vector<pollfd> polled;
  while (!stopping_) {
    // The wait is the time to the nearest deadline, at most one second and never negative.
    auto now = Clock::now();
    auto wait = std::chrono::milliseconds(1000);
    polled.assign({{wake_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}});
    for (const Connection& c : open_) {
      polled.push_back({c.fd, POLLIN, 0});
      wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::max(c.deadline - now, Clock::duration::zero())));
    }
    // The cast to milliseconds rounds down, so one is added: with 2.7 ms left, poll() gets 3
    // rather than 2 and does not wake just short of the deadline to spin.
    if (::poll(polled.data(), polled.size(), static_cast<int>(wait.count()) + 1) < 0 &&
        errno != EINTR)
      break;
    if (stopping_) break;
    // Connections first: the indices of `polled` match `open_` only before accepting.
    now = Clock::now();
    // Entries 0 and 1 of polled are the pipe and the listening socket, hence the offset of 2. A
    // request completed in this round is delivered even if its deadline has just passed, since
    // finished is tested first.
    for (size_t i = 0; i < open_.size(); ++i) {
      Connection& c = open_[i];
      bool finished = false;
      if (polled[i + 2].revents != 0) finished = c.draining ? drain(c) : readFrom(c);
      // A connection that readFrom() has just refused carries a fresh deadline later than now, so
      // it does not also get the 408.
      if (!finished && now >= c.deadline) {
        if (c.draining)
          finished = true;
        else
          refuse(c, HttpReply::text(408, "the request took too long"));
      }
      if (finished) closeFd(c.fd);  // a delivered one's fd is already -1
      if (finished) c.in.clear();
    }
    // Removal waits until the loop is over, because erasing inside it would shift open_ against
    // polled.
    std::erase_if(open_, [](const Connection& c) { return c.fd < 0; });
    if (polled[0].revents != 0) {
      char buf[64];
      while (::read(wake_[0], buf, sizeof buf) > 0) {
      }
    }
    if (polled[1].revents != 0) acceptAll();
  }
}

void HttpIntake::acceptAll() {
  // Takes every client waiting, until accept4() fails, which on an empty queue is EAGAIN. Any
  // other error also ends the round and is retried when poll() reports the socket again.
  for (;;) {
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&addr), &length,
                       SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    Connection c;
    c.fd = fd;
    c.remote = remoteOf(addr);
    c.deadline = Clock::now() + std::chrono::milliseconds(limits_.requestTimeoutMs);
    // Connections being drained still sit in open_ and count towards this limit.
    if (static_cast<int>(open_.size()) >= limits_.maxConnections) {
      refuse(c, HttpReply::text(503, "too many connections"));
      closeFd(c.fd);
      continue;
    }
    open_.push_back(std::move(c));
  }
}

// Returns false after a refusal too, so that loop() keeps the connection for draining. True means
// the peer left, the socket failed or the request was delivered.
bool HttpIntake::readFrom(Connection& c) {
  char buf[64u << 10];
  for (size_t round = 0; round < kReadPerRound;) {
    ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    // An empty socket only ends this round; a real error ends the connection.
    if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    if (n == 0) return true;  // gone before its request was whole
    round += static_cast<size_t>(n);
    c.in.append(buf, static_cast<size_t>(n));
    if (!c.headRead) {
      // The head only changes at a line break, or by its size: a client sending a byte at a
      // time costs no re-reading of all it sent.
      bool line = std::memchr(buf, '\n', static_cast<size_t>(n)) != nullptr;
      // Looking at the new bytes alone is enough, since an earlier chunk with a line break was
      // parsed when it came. An oversized head without one still goes to parse(), which reports
      // it.
      if (!line && c.in.size() <= limits_.head.maxBytes) continue;
      switch (RequestHead::parse(c.in, limits_.head, c.head, c.headBytes)) {
        case RequestHead::Result::Incomplete:
          continue;
        case RequestHead::Result::TooLarge:
          refuse(c, HttpReply::text(431, "request head larger than " +
                                             std::to_string(limits_.head.maxBytes) +
                                             " bytes or with more than " +
                                             std::to_string(limits_.head.maxFields) + " fields"));
          return false;
        case RequestHead::Result::Bad:
          refuse(c, HttpReply::text(400, "not an HTTP/1.x request"));
          return false;
        case RequestHead::Result::Complete:
          c.headRead = true;
          if (refusedHead(c)) return false;
          break;
      }
    }
    // With a 120-byte head and a Content-Length of 30, delivery happens once 150 bytes are in.
    // Bytes past that are dropped. A request without a body is complete as soon as its head is.
    if (c.in.size() >= c.headBytes + c.bodyBytes) {
      IntakeRequest request;
      // Ownership of the socket passes to the request; the -1 left behind makes loop() drop the
      // entry without closing the socket.
      request.fd = std::exchange(c.fd, -1);
      request.remote = c.remote;
      request.head = std::move(c.head);
      request.body = c.in.substr(c.headBytes, c.bodyBytes);
      request.deadline = c.deadline;
      deliver_(std::move(request));
      return true;
    }
  }
  return false;
}

bool HttpIntake::refusedHead(Connection& c) {
  if (!c.head.field("transfer-encoding").empty()) {
    refuse(c, HttpReply::text(411, "send the body with a Content-Length"));
    return true;
  }
  std::string length = c.head.field("content-length");
  size_t bytes = 0;
  if (!length.empty()) {
    // Parsing must consume the whole value: "12a" stops at the letter, "-5" has no valid start and
    // a number too big for size_t sets ec, so each gets the 400.
    auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), bytes);
    if (ec != std::errc() || end != length.data() + length.size()) {
      refuse(c, HttpReply::text(400, "bad Content-Length"));
      return true;
    }
  }
  // Refused before it is read, so a huge body never takes the memory.
  if (bytes > limits_.maxBodyBytes) {
    refuse(c, HttpReply::text(413, "request body larger than " +
                                       std::to_string(limits_.maxBodyBytes) + " bytes"));
    return true;
  }
  c.bodyBytes = bytes;
  return false;
}

// Leaves the connection open in draining mode with a new deadline; the caller must keep it for
// that or close it. The callback runs first, while the head read so far is intact.
void HttpIntake::refuse(Connection& c, HttpReply reply) {
  if (refused_) refused_(c.remote, c.head, reply);
  // The reply is small and the connection's send buffer empty: one try, never a wait.
  HttpReply::send(c.fd, reply.bytes(), Clock::now());
  ::shutdown(c.fd, SHUT_WR);
  c.in.clear();
  c.in.shrink_to_fit();
  c.draining = true;
  c.deadline = Clock::now() + kDrainTime;
}

// The byte count runs over the connection's whole drain, not one round, and true tells loop() to
// close it.
bool HttpIntake::drain(Connection& c) {
  char buf[64u << 10];
  for (;;) {
    ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    if (n == 0) return true;
    c.drained += static_cast<size_t>(n);
    if (c.drained > kDrainBytes) return true;
  }
}

}  // namespace vm
