/*
 * A small HTTP server that answers a time request and stores uploaded files, with optional
 * injected faults. The intake reads requests and passes them to answer(), which queues them;
 * worker threads in serve() take them off, build the reply through handle(), log it, send it and
 * close the socket. Three locks split the state: queueMutex_ for waiting requests, stopMutex_ for
 * the stop flag, and mutex_ for storage accounting. queueMutex_ may be held while taking
 * stopMutex_, so the reverse order must not be introduced.
 */
#include "DevServer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "UploadForm.h"
#include "velmora/FileWrite.h"

namespace fs = std::filesystem;

namespace vm {
namespace {

// Applies to the cleaned name before a "-N" suffix is added, so a stored name can reach 133 bytes.
constexpr size_t kMaxFileName = 128;
// Carries the stored file name from upload() to requestLine(), which adds it to the log.
constexpr const char* kStoredHeader = "X-Devserver-Stored";

// Wall-clock time, because clients are told it as the current time. Deadlines use the steady clock
// instead.
int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Explicit ASCII ranges keep the result independent of the locale, which isalnum would not.
bool allowedChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

HttpReply json(int status, std::string body) {
  HttpReply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// A listening socket on `bind`:`port`; -1 (with `error`) when none can be had. No
// SO_REUSEPORT: a second server on a taken port must fail, not take half the requests.
int listenOn(const std::string& bind, int port, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (int rc = ::getaddrinfo(bind.c_str(), service.c_str(), &hints, &found); rc != 0) {
    error = "cannot bind " + bind + ":" + service + ": " + ::gai_strerror(rc);
    return -1;
  }
  int fd = -1;
  // Tries each resolved address in turn and keeps the first that can be bound and listened on.
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 128) != 0) {
      // The message is built before the close, which could overwrite errno.
      error = "cannot bind " + bind + ":" + service + ": " + std::strerror(errno);
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  return fd;
}

// Asks the socket for its port, since binding to port 0 lets the system choose one. Returns 0 if
// the address cannot be read.
int boundPort(int fd) {
  sockaddr_storage addr{};
  socklen_t length = sizeof addr;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) return 0;
  if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in&>(addr).sin_port);
  return ntohs(reinterpret_cast<sockaddr_in6&>(addr).sin6_port);
}

// One log line per reply. Method and path become "-" when the head has none, as for a request
// refused before it was parsed. A stored upload of 512 bytes ends in "200 512B in, 13B out, stored
// a.png".
std::string requestLine(const std::string& remote, const RequestHead& head, const HttpReply& r,
                        size_t bytesIn) {
  std::string line = remote + " " + (head.method.empty() ? "-" : head.method) + " " +
                     (head.target.empty() ? "-" : head.path()) + " " + std::to_string(r.status) +
                     " " + std::to_string(bytesIn) + "B in, " + std::to_string(r.body.size()) +
                     "B out";
  for (const auto& [name, value] : r.headers)
    if (name == kStoredHeader) line += ", stored " + value;
  return line;
}

}  // namespace

DevServer::DevServer(DevServerOptions options) : options_(std::move(options)) {}

// stop() also copes with a server that never started or has already stopped, so no check is
// needed.
DevServer::~DevServer() { stop(); }

// The port is the one really bound, so this is meaningful only after start() has succeeded.
std::string DevServer::baseUrl() const {
  return "http://" + options_.bind + ":" + std::to_string(port_);
}

// Returns a copy made under the lock, as workers may be adding files meanwhile.
std::vector<std::string> DevServer::storedFiles() const {
  std::lock_guard lock(mutex_);
  return stored_;
}

// Reduces a client's file name to one plain path component. For example, "docs/.my photo..png"
// becomes "_my_photo._png": the folder goes, the leading dot, the space and the second dot turn
// into underscores. An empty result means no usable name, and storeUpload() then makes one up.
std::string DevServer::safeFileName(const std::string& clientName) {
  // Both separators count: the name may come from any operating system.
  size_t slash = clientName.find_last_of("/\\");
  std::string base = slash == std::string::npos ? clientName : clientName.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") return {};
  std::string out;
  // Works byte by byte, so a multi-byte character becomes several underscores.
  for (unsigned char c : base) {
    char keep = allowedChar(c) ? static_cast<char>(c) : '_';
    if (keep == '.' && (out.empty() || out.back() == '.')) keep = '_';  // no hidden files, no ".."
    out += keep;
    if (out.size() == kMaxFileName) break;
  }
  return out;
}

// Prepares the storage folder, opens the socket, then starts the workers before the intake, so
// requests have someone to take them from the start. Calling it while running changes nothing and
// returns true.
bool DevServer::start() {
  if (running_) return true;
  std::error_code ec;
  fs::create_directories(options_.storage, ec);
  if (ec) {
    error_ = "cannot create storage " + options_.storage + ": " + ec.message();
    return false;
  }
  options_.storage = fs::canonical(options_.storage, ec).string();
  if (ec) {
    error_ = "cannot resolve storage " + options_.storage + ": " + ec.message();
    return false;
  }
  // What is there already counts against the quota.
  storedBytes_ = 0;
  for (fs::directory_iterator it(options_.storage, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code size;
    if (it->is_regular_file(size)) storedBytes_ += it->file_size(size);
  }
  {
    // Clears the flag left by an earlier stop(); otherwise new workers would leave at once.
    std::lock_guard lock(stopMutex_);
    stopping_ = false;
  }
  listenFd_ = listenOn(options_.bind, options_.port, error_);
  if (listenFd_ < 0) return false;
  port_ = boundPort(listenFd_);
  IntakeLimits limits;
  limits.requestTimeoutMs = std::max(1, options_.requestTimeoutMs);
  limits.head.maxBytes = options_.maxHeaderBytes;
  limits.head.maxFields = options_.maxHeaderFields;
  limits.maxBodyBytes = options_.maxBodyBytes;
  limits.maxConnections = std::max(1, options_.maxConnections);
  intake_ = std::make_unique<HttpIntake>(
      listenFd_, limits, [this](IntakeRequest r) { answer(std::move(r)); },
      [this](const std::string& remote, const RequestHead& head, const HttpReply& reply) {
        logLine(requestLine(remote, head, reply, 0));
      });
  // At least one worker, even if the option is zero or negative, or queued requests would never be
  // answered.
  for (int i = 0; i < std::max(1, options_.maxConcurrent); ++i)
    workers_.emplace_back([this] { serve(); });
  // The workers are already running here, so a failure has to go through stop() to join them and
  // close the socket.
  if (!intake_->start(error_)) {
    stop();
    return false;
  }
  running_ = true;
  return true;
}

// The order matters: raise the flag and wake delayed replies, stop the intake, close requests
// nobody has taken, then join the workers. The listening socket is closed last, after the intake
// that uses it is gone.
void DevServer::stop() {
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  stopSignal_.notify_all();
  if (intake_) intake_->stop();  // no request is handed on after this
  {
    // Taking this lock after setting the flag also closes a gap: a worker that saw the flag unset
    // is truly waiting by the time the notify below is sent, so it cannot miss it.
    std::lock_guard lock(queueMutex_);
    for (IntakeRequest& r : queue_) ::close(r.fd);
    queue_.clear();
  }
  queueSignal_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
  intake_.reset();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
  running_ = false;
}

// Called by the intake. The queue now owns the socket: serve() closes it after replying, or stop()
// closes it if no worker took it.
void DevServer::answer(IntakeRequest request) {
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(request));
  }
  queueSignal_.notify_one();
}

// The body of each worker thread. The queue lock covers only taking a request, so a slow reply
// does not hold up the others.
void DevServer::serve() {
  for (;;) {
    IntakeRequest request;
    {
      std::unique_lock lock(queueMutex_);
      queueSignal_.wait(lock, [this] {
        std::lock_guard stop(stopMutex_);
        return stopping_ || !queue_.empty();
      });
      // Woken with nothing queued means the server is stopping.
      if (queue_.empty()) return;
      request = std::move(queue_.front());
      queue_.pop_front();
    }
    HttpReply reply = handle(request);
    // Logged before the reply goes out: a client that waits for each reply finds its line.
    logLine(requestLine(request.remote, request.head, reply, request.body.size()));
    // Sending gets at least one second, even if an injected delay has used up the request's own
    // deadline.
    HttpReply::send(request.fd, reply.bytes(),
                    std::max(request.deadline,
                             std::chrono::steady_clock::now() + std::chrono::milliseconds(1000)));
    ::shutdown(request.fd, SHUT_WR);
    ::close(request.fd);
  }
}

// Waits on the stop signal instead of sleeping, so stop() need not sit out a long delay. Returns
// false if the server is stopping.
bool DevServer::delay() {
  if (options_.delayMs <= 0) return true;
  std::unique_lock lock(stopMutex_);
  stopSignal_.wait_for(lock, std::chrono::milliseconds(options_.delayMs),
                       [this] { return stopping_; });
  return !stopping_;
}

void DevServer::logLine(const std::string& line) {
  if (options_.log) options_.log(line);
}

// The fault modes, in the order a real server would fail: slow, then broken, then wrong.
bool DevServer::fault(HttpReply& reply) {
  // A true result means the reply is filled in and normal handling must be skipped.
  if (!delay()) {
    reply = HttpReply::text(503, "stopping");
    return true;
  }
  // An injected status wins over the non-JSON page; with both set, the status is kept and only its
  // body becomes plain text.
  if (options_.status != 0) {
    reply = options_.nonJson ? HttpReply::text(options_.status, "injected failure")
                             : json(options_.status, "{\"error\":\"injected status " +
                                                         std::to_string(options_.status) + "\"}");
    return true;
  }
  if (options_.nonJson) {
    reply = HttpReply::text(200, "<html>devserver: not json</html>");
    reply.contentType = "text/html";
    return true;
  }
  return false;
}

// Unknown paths and methods other than POST get their 404 before the counter and the faults, so
// they are neither counted nor delayed.
HttpReply DevServer::handle(const IntakeRequest& request) {
  std::string path = request.head.path();
  bool timer = path == kTimerPath, upload = path == kUploadPath;
  if (request.head.method != "POST" || (!timer && !upload))
    return HttpReply::text(404, "no such page");
  ++requests_;
  HttpReply reply;
  if (fault(reply)) return reply;
  // The time request's body (usually an empty form) does not matter.
  if (timer) return json(200, "{\"time\":" + std::to_string(nowMs() + options_.timeOffsetMs) + "}");
  return this->upload(request);
}

// An injected errCode is answered before the body is parsed, so nothing is stored. Real failures
// come back as status 200 with errCode 1, except a full quota, which is 507.
HttpReply DevServer::upload(const IntakeRequest& request) {
  if (options_.errCode != 0)
    return json(200, "{\"errCode\":" + std::to_string(options_.errCode) + "}");
  auto parts = UploadForm::parse(request.head.field("content-type"), request.body);
  // Points into the parsed parts, which must stay alive until the content is stored. The first
  // part named "file" wins, and a body that cannot be parsed ends up like one without that part.
  const UploadForm::Part* file = nullptr;
  if (parts)
    for (const UploadForm::Part& p : *parts)
      if (p.name == "file" && !file) file = &p;
  if (!file) return json(200, "{\"errCode\":1,\"msg\":\"no part named file\"}");
  Stored stored = storeUpload(file->fileName, file->content);
  if (stored.full) return json(507, "{\"errCode\":1,\"msg\":\"the storage quota is reached\"}");
  if (stored.path.empty()) {
    // The reason goes to the log only; the client gets a general message.
    logLine("devserver: cannot store upload: " + stored.why);
    return json(200, "{\"errCode\":1,\"msg\":\"cannot store the file\"}");
  }
  HttpReply reply = json(200, "{\"errCode\":0}");
  reply.headers.emplace_back(kStoredHeader, fs::path(stored.path).filename().string());
  return reply;
}

// The lock is held from the quota check to the accounting, so two uploads cannot both claim the
// last free bytes or the same name.
DevServer::Stored DevServer::storeUpload(const std::string& clientName,
                                         const std::string& content) {
  std::lock_guard lock(mutex_);
  Stored out;
  // Compares with the room left, and the min keeps the unsigned subtraction from wrapping. With a
  // limit of 100 and 70 stored, 30 bytes fit and 31 do not; with 120 already there the room is 0.
  if (content.size() >
      options_.maxStorageBytes - std::min(storedBytes_, options_.maxStorageBytes)) {
    out.full = true;
    out.why = "the storage quota is reached";
    return out;
  }
  std::string name = safeFileName(clientName);
  if (name.empty())
    name = "upload-" + std::to_string(nowMs()) + "-" + std::to_string(++generated_) + ".bin";
  fs::path dir(options_.storage);
  fs::path stem = fs::path(name).stem(), ext = fs::path(name).extension();
  // Tries a.png, then a-1.png, a-2.png and so on. Only the last extension is split off, so
  // a.tar.gz becomes a.tar-1.gz.
  for (int n = 0; n < 10000; ++n) {
    fs::path candidate =
        dir / (n == 0 ? name : stem.string() + "-" + std::to_string(n) + ext.string());
    // A taken name (or a planted link) is never followed or replaced: it just moves us on.
    std::error_code ec;
    if (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found) continue;
    FileWriteResult r = FileWrite::create(candidate.string(), content, 0644);
    // The name can be taken between the check above and the create, in which case the next one is
    // tried. Other errors end the attempt.
    if (r.exists) continue;
    if (!r) {
      out.why = r.error;
      return out;
    }
    stored_.push_back(candidate.string());
    storedBytes_ += content.size();
    out.path = candidate.string();
    return out;
  }
  out.why = "no free file name";
  return out;
}

}  // namespace vm
