#pragma once
// Helpers for tests that talk HTTP: throw-away loopback servers, frame loops bounded in frames
// and wall time, temporary folders and log capture.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"
#include "velmora/Engine.h"
#include "velmora/Http.h"
#include "velmora/Log.h"

namespace httptest {

/// A server on 127.0.0.1 with an ephemeral port. Register handlers on `server`, then start().
/// pause() lets a handler stall a reply and still lets the destructor end at once.
class TestServer {
 public:
  httplib::Server server;

  ~TestServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    server.stop();
    if (thread_.joinable()) thread_.join();
  }

  void start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server.listen_after_bind(); });
    for (int i = 0; i < 2000 && !server.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  /// Waits `ms` unless the server is being torn down.
  void pause(int ms) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

 private:
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

/// A loopback port nothing listens on (bound once, then released).
inline int unusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

/// A fresh folder under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-http-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::vector<std::string> list() const {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(path))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string path;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void writeFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
}

/// Collects log entries while it lives.
class LogCapture {
 public:
  struct Entry {
    std::string text, stack;
    vm::LogKind kind;
  };
  LogCapture() {
    id_ = vm::Log::subscribe([this](const std::string& t, const std::string& s, vm::LogKind k) {
      std::lock_guard lock(mutex_);
      entries_.push_back({t, s, k});
    });
  }
  ~LogCapture() { vm::Log::unsubscribe(id_); }
  std::vector<Entry> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  /// Entries of `kind` whose text contains `part`.
  int count(vm::LogKind kind, const std::string& part = "") const {
    int n = 0;
    for (auto& e : entries())
      if (e.kind == kind && e.text.find(part) != std::string::npos) ++n;
    return n;
  }

 private:
  int id_ = 0;
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

/// A headless engine per test, with frame loops that also let real time pass (the replies come
/// from real sockets).
class HttpFixture : public vmtest::EngineFixture {
 protected:
  void SetUp() override {
    vm::Settings::instance().reset();
    startEngine();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    vm::Settings::instance().reset();
  }

  /// Runs frames of 1/60 s, sleeping `sleepMs` after each, until `done` holds or `maxFrames`
  /// ran. True when `done` held.
  bool framesUntil(const std::function<bool()>& done, int maxFrames = 1500, int sleepMs = 2) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
    return done();
  }

  /// Frames until nothing is pending in the HTTP client.
  bool settle(int maxFrames = 1500) {
    return framesUntil([] { return vm::Http::pending() == 0; }, maxFrames);
  }

  /// A server that lives until after the engine's shutdown: the client's kept-alive connections
  /// are closed by then, so the server stops at once instead of waiting them out.
  TestServer& server() {
    servers_.push_back(std::make_unique<TestServer>());
    return *servers_.back();
  }

  /// Frames for about `ms` of real time.
  void framesFor(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  std::vector<std::unique_ptr<TestServer>> servers_;
};

}  // namespace httptest
