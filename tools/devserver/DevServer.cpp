#include "DevServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "velmora/FileWrite.h"

namespace fs = std::filesystem;

namespace vm {
namespace {

constexpr size_t kMaxFileName = 128;
constexpr const char* kStoredHeader = "X-Devserver-Stored";

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool allowedChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

}  // namespace

DevServer::DevServer(DevServerOptions options) : options_(std::move(options)) {}

DevServer::~DevServer() { stop(); }

std::string DevServer::baseUrl() const {
  return "http://" + options_.bind + ":" + std::to_string(port_);
}

std::vector<std::string> DevServer::storedFiles() const {
  std::lock_guard lock(mutex_);
  return stored_;
}

std::string DevServer::safeFileName(const std::string& clientName) {
  // Both separators count: the name may come from any operating system.
  size_t slash = clientName.find_last_of("/\\");
  std::string base = slash == std::string::npos ? clientName : clientName.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") return {};
  std::string out;
  for (unsigned char c : base) {
    char keep = allowedChar(c) ? static_cast<char>(c) : '_';
    if (keep == '.' && (out.empty() || out.back() == '.')) keep = '_';  // no hidden files, no ".."
    out += keep;
    if (out.size() == kMaxFileName) break;
  }
  return out;
}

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
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = false;
  }
  server_ = std::make_unique<httplib::Server>();
  // stop() waits for idle kept-alive connections to time out; keep that wait short.
  server_->set_keep_alive_timeout(2);
  // The library's default also sets SO_REUSEPORT, which lets a second server bind the same
  // port and take half the requests: a taken port must make start() fail instead.
  server_->set_socket_options([](int sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Bodies are held in memory whole: bound each one and how many are read at once.
  server_->set_payload_max_length(options_.maxBodyBytes);
  int workers = std::max(1, options_.maxConcurrent);
  server_->new_task_queue = [workers] {
    return new httplib::ThreadPool(static_cast<size_t>(workers));
  };
  routes();
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.bind);
    if (port_ <= 0) {
      error_ = "cannot bind " + options_.bind;
      return false;
    }
  } else if (server_->bind_to_port(options_.bind, options_.port)) {
    port_ = options_.port;
  } else {
    error_ = "cannot bind " + options_.bind + ":" + std::to_string(options_.port);
    return false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only reaches a server that is already listening; wait for it (briefly).
  for (int i = 0; i < 5000 && !server_->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  running_ = true;
  return true;
}

void DevServer::stop() {
  if (!server_) return;
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  stopSignal_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  running_ = false;
}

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

std::string DevServer::storeUpload(const std::string& clientName, const std::string& content,
                                   std::string& why) {
  std::lock_guard lock(mutex_);
  std::string name = safeFileName(clientName);
  if (name.empty())
    name = "upload-" + std::to_string(nowMs()) + "-" + std::to_string(++generated_) + ".bin";
  fs::path dir(options_.storage);
  fs::path stem = fs::path(name).stem(), ext = fs::path(name).extension();
  for (int n = 0; n < 10000; ++n) {
    fs::path candidate =
        dir / (n == 0 ? name : stem.string() + "-" + std::to_string(n) + ext.string());
    // A taken name (or a planted link) is never followed or replaced: it just moves us on.
    std::error_code ec;
    if (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found) continue;
    FileWriteResult r = FileWrite::create(candidate.string(), content, 0644);
    if (r.exists) continue;
    if (!r) {
      why = r.error;
      return {};
    }
    stored_.push_back(candidate.string());
    return candidate.string();
  }
  why = "no free file name";
  return {};
}

void DevServer::routes() {
  auto& s = *server_;
  // The fault modes, in the order a real server would fail: slow, then broken, then wrong.
  auto fault = [this](httplib::Response& res) {
    if (!delay()) {
      res.status = 503;
      res.set_content("stopping", "text/plain");
      return true;
    }
    if (options_.status != 0) {
      res.status = options_.status;
      if (options_.nonJson)
        res.set_content("injected failure", "text/plain");
      else
        res.set_content("{\"error\":\"injected status " + std::to_string(options_.status) + "\"}",
                        "application/json");
      return true;
    }
    if (options_.nonJson) {
      res.set_content("<html>devserver: not json</html>", "text/html");
      return true;
    }
    return false;
  };

  // A content-reader handler: the time request is an empty multipart body, which the library's
  // form parser calls invalid (and answers 400). The body does not matter here, so whatever the
  // parser thinks of it is overruled.
  s.Post(kTimerPath, [this, fault](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
    bool read = req.is_multipart_form_data()
                    ? reader([](const httplib::MultipartFormData&) { return true; },
                             [](const char*, size_t) { return true; })
                    : reader([](const char*, size_t) { return true; });
    res.status = 200;
    // A body the parser gave up on may be half read: this connection cannot carry another request.
    if (!read && req.get_header_value("Content-Length") != "0")
      res.set_header("Connection", "close");
    ++requests_;
    if (fault(res)) return;
    res.set_content("{\"time\":" + std::to_string(nowMs() + options_.timeOffsetMs) + "}",
                    "application/json");
  });

  s.Post(kUploadPath, [this, fault](const httplib::Request& req, httplib::Response& res) {
    ++requests_;
    if (fault(res)) return;
    if (options_.errCode != 0) {
      res.set_content("{\"errCode\":" + std::to_string(options_.errCode) + "}", "application/json");
      return;
    }
    if (!req.has_file("file")) {
      res.set_content("{\"errCode\":1,\"msg\":\"no part named file\"}", "application/json");
      return;
    }
    auto part = req.get_file_value("file");
    std::string why;
    std::string stored = storeUpload(part.filename, part.content, why);
    if (stored.empty()) {
      res.set_content("{\"errCode\":1,\"msg\":\"cannot store the file\"}", "application/json");
      logLine("devserver: cannot store upload: " + why);
      return;
    }
    res.set_header(kStoredHeader, fs::path(stored).filename().string());
    res.set_content("{\"errCode\":0}", "application/json");
  });

  // Logged just before the reply goes out, not after (the library's logger): a client that
  // waits for each reply then finds its line there, and sequential requests, each on its own
  // connection and so on any worker thread, are logged in the order they were made.
  s.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    std::string line = req.remote_addr + " " + req.method + " " + req.path + " " +
                       std::to_string(res.status) + " " + std::to_string(req.body.size()) +
                       "B in, " + std::to_string(res.body.size()) + "B out";
    if (res.has_header(kStoredHeader)) line += ", stored " + res.get_header_value(kStoredHeader);
    logLine(line);
  });
}

}  // namespace vm
