// What one client may take from the devserver: its time, its head and the storage.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "DevServer.h"
#include "RequestHead.h"
#include "unit/http/HttpTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A plain TCP client that sends exactly what a test says.
struct RawClient {
  int fd = -1;
  explicit RawClient(int port) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // ASSERT macros return from the function and cannot be used in a constructor, so a failed
    // connect is recorded and the test goes on.
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  }
  ~RawClient() { ::close(fd); }
  bool send(const std::string& bytes) const {
    // MSG_NOSIGNAL turns a write to a connection the server has closed into an error; without it
    // SIGPIPE would end the test program. A partial send counts as a failure too.
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }
  // Everything until the server closes (or `seconds` pass).
  std::string reply(int seconds = 20) const {
    std::string out;
    auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
      pollfd p{fd, POLLIN, 0};
      // Waits at most 50 ms at a time, so the deadline is checked even when nothing arrives.
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[4096];
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      // 0 means the server closed and a negative value is an error such as a reset; what came
      // before is still returned.
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
};

// Each entry in `fields` must bring its own "\r\n". Host and Content-Length add two fields to
// whatever the caller passes, which counts towards the field cap.
std::string timerRequest(const std::string& fields = "") {
  return "POST /timer HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields + "Content-Length: 0\r\n\r\n";
}

class DevServerLimitsTest : public ::testing::Test {
 protected:
  std::unique_ptr<vm::DevServer> startServer(vm::DevServerOptions options = {}) {
    // Port 0 lets the system pick a free port, which tests read back with port(). The caller's
    // port and storage are replaced here.
    options.port = 0;
    options.storage = storage.path + "/uploads";
    auto server = std::make_unique<vm::DevServer>(options);
    EXPECT_TRUE(server->start()) << server->error();
    return server;
  }
  httptest::TempDir storage;
};

// Keeps connections busy with a request head that never ends, a byte now and then: each byte
// came in time, so only a deadline for the whole request ends them.
struct Slowloris {
  std::vector<std::unique_ptr<RawClient>> clients;
  std::atomic<bool> stop{false};
  std::thread drip;
  Slowloris(int port, int count) {
    for (int i = 0; i < count; ++i) {
      clients.push_back(std::make_unique<RawClient>(port));
      // The X-Slow line is left without a line break, so each dripped byte just makes its value
      // longer.
      clients.back()->send("POST /timer HTTP/1.1\r\nX-Slow: ");
    }
    drip = std::thread([this] {
      // 400 rounds of 50 ms keep the drip going for about 20 s unless stop is set first.
      for (int i = 0; i < 400 && !stop; ++i) {
        for (auto& c : clients) c->send("x");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
  }
  ~Slowloris() {
    // The thread uses clients, so it has to be joined before that member is destroyed. Destroying
    // a std::thread that is still joinable would also end the program.
    stop = true;
    drip.join();
  }
};

// Four such connections used to take every worker, and real requests waited as long as they
// dripped.
TEST_F(DevServerLimitsTest, SlowClientsDoNotHoldTheWorkers) {
  vm::DevServerOptions options;
  // Eight slow connections face two workers. They drip for about 20 s and the server's deadline is
  // 60 s, so neither frees a worker within the 10 s a real request may wait for its reply.
  options.maxConcurrent = 2;
  options.requestTimeoutMs = 60000;  // they stay for the whole test
  auto server = startServer(options);
  Slowloris slow(server->port(), 8);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // all of them dripping
  for (int i = 0; i < 4; ++i) {
    httplib::Client c("127.0.0.1", server->port());
    c.set_read_timeout(10);
    auto res = c.Post(vm::DevServer::kTimerPath, "", "multipart/form-data; boundary=x");
    ASSERT_TRUE(res) << "request " << i << " waited for the slow clients";
    EXPECT_EQ(res->status, 200);
  }
}

TEST_F(DevServerLimitsTest, ARequestHasItsTimeHoweverSlowlyItsBytesCome) {
  vm::DevServerOptions options;
  options.requestTimeoutMs = 300;
  auto server = startServer(options);
  auto start = Clock::now();
  Slowloris slow(server->port(), 1);
  std::string reply = slow.clients[0]->reply();
  EXPECT_EQ(reply.rfind("HTTP/1.1 408 ", 0), 0u) << reply;
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
  // The head was never completed, so it does not count as a request.
  EXPECT_EQ(server->requestCount(), 0);
  // A request that arrives whole in time is answered as ever.
  RawClient quick(server->port());
  ASSERT_TRUE(quick.send(timerRequest()));
  EXPECT_EQ(quick.reply().rfind("HTTP/1.1 200 ", 0), 0u);
}

// Header fields had no cap in size or number: three connections held 1.36 GB.
TEST_F(DevServerLimitsTest, HeadsPastTheCapsAreRefusedWith431) {
  vm::DevServerOptions options;
  options.maxHeaderBytes = 8u << 10;
  options.maxHeaderFields = 50;
  auto server = startServer(options);
  std::string many, fifty;
  // These 200 fields come to 2090 bytes, well below the 8192 allowed, so the refusal must come
  // from their number.
  for (int i = 0; i < 200; ++i) many += "X-F" + std::to_string(i) + ": v\r\n";
  // With Host and Content-Length this makes 47 + 2 = 49 fields, one below the cap of 50.
  for (int i = 0; i < 47; ++i) fifty += "X-F" + std::to_string(i) + ": v\r\n";
  struct Case {
    const char* name;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"within the caps", timerRequest(fifty), 200},
      {"one 20 KB field", timerRequest("X-Big: " + std::string(20u << 10, 'b') + "\r\n"), 431},
      {"200 small fields", timerRequest(many), 431},
      {"a request line of 20 KB", "POST /" + std::string(20u << 10, 'p') + " HTTP/1.1\r\n\r\n",
       431},
      {"not HTTP", "HELLO\r\n\r\n", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient client(server->port());
    client.send(c.request);
    std::string reply = client.reply();
    EXPECT_EQ(reply.rfind("HTTP/1.1 " + std::to_string(c.status) + " ", 0), 0u)
        << reply.substr(0, 80);
  }

  // Fields without end: refused as soon as they pass the cap, and no longer read.
  RawClient endless(server->port());
  endless.send("POST /timer HTTP/1.1\r\n");
  std::atomic<size_t> sent{0};
  // Sending needs a thread of its own: the main thread has to read the reply meanwhile, and a send
  // can block once the socket buffers are full. One block is 4682 lines of 14 bytes, 65548 in all.
  std::thread sender([&] {
    std::string block;
    while (block.size() < (64u << 10)) block += "X-More: more\r\n";
    while (sent < (256u << 20) && endless.send(block)) sent += block.size();
  });
  std::string reply = endless.reply();
  // Joined before `sent` is read, so the total is final.
  sender.join();
  EXPECT_EQ(reply.rfind("HTTP/1.1 431 ", 0), 0u) << reply.substr(0, 80);
  EXPECT_LT(sent.load(), 256u << 20) << "the server went on reading";
}

// Uploads had no storage quota.
TEST_F(DevServerLimitsTest, UploadsPastTheStorageQuotaAreRefusedWith507) {
  fs::create_directories(storage.path + "/uploads");
  httptest::writeFile(storage.path + "/uploads/earlier.txt", std::string(300, 'e'));
  vm::DevServerOptions options;
  options.maxStorageBytes = 1000;
  auto server = startServer(options);
  httplib::Client c("127.0.0.1", server->port());
  c.set_read_timeout(10);
  struct Case {
    size_t bytes;
    int status;
    int errCode;
  };
  // 300 there at start, then 600 (900), 200 would make 1100, 100 makes exactly 1000.
  const Case cases[] = {{600, 200, 0}, {200, 507, 1}, {100, 200, 0}, {1, 507, 1}};
  // The earlier file uses up quota but is not listed by storedFiles, so the count of stored
  // uploads starts at 0.
  size_t stored = 0;
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.bytes);
    httplib::MultipartFormDataItems items = {
        {"file", std::string(cs.bytes, 'u'), "error_log.txt", "application/octet-stream"}};
    auto res = c.Post(vm::DevServer::kUploadPath, items);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, cs.status);
    EXPECT_EQ(nlohmann::json::parse(res->body).at("errCode").get<int>(), cs.errCode);
    if (cs.status == 200) ++stored;
    EXPECT_EQ(server->storedFiles().size(), stored);
  }
}

TEST_F(DevServerLimitsTest, TheToolsHelpNamesEveryLimitAndItsAnswer) {
  std::string binary = std::string(VELMORA_BINARY_DIR) + "/tools/devserver/velmora-devserver";
  FILE* p = ::popen((binary + " --help").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string help;
  char buf[1024];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) help.append(buf, n);
  // pclose gives the tool's wait status, so 0 means that asking for help is a normal exit.
  EXPECT_EQ(::pclose(p), 0);
  for (const char* part : {"--request-timeout-ms", "408", "--max-header-bytes", "--max-headers",
                           "431", "--max-storage-bytes", "507", "--max-connections"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(RequestHeadTest, ReadsALineAtATimeAndStopsAtTheLimits) {
  vm::RequestHead::Limits limits;
  // The limits are small so that short texts can pass them. The request with fields A, B and C has
  // 42 bytes, within 64, and is refused for its third field. The one with 80 letters has 105 bytes
  // and no line end, and must be TooLarge instead of Incomplete, or a server would wait for more.
  limits.maxBytes = 64;
  limits.maxFields = 2;
  using R = vm::RequestHead::Result;
  struct Case {
    std::string bytes;
    R result;
  };
  const Case cases[] = {
      {"POST /timer?x=1 HTTP/1.1\r\nHost: a\r\n\r\nbody", R::Complete},
      {"GET / HTTP/1.0\n\n", R::Complete},  // bare line feeds
      {"POST /timer HTTP/1.1\r\nHost: a\r\n", R::Incomplete},
      {"POST /timer HTTP/1.1\r\nA: 1\r\nB: 2\r\nC: 3\r\n\r\n", R::TooLarge},
      {"POST /timer HTTP/1.1\r\nA: " + std::string(80, 'a'), R::TooLarge},  // no line break yet
      {"POST timer HTTP/1.1\r\n\r\n", R::Bad},
      {"POST /timer HTTP/2\r\n\r\n", R::Bad},
      {"POST /timer HTTP/1.1\r\nNo colon\r\n\r\n", R::Bad},
      {"POST /timer HTTP/1.1\r\n folded: x\r\n\r\n", R::Bad},
      {"POST  /timer HTTP/1.1\r\n\r\n", R::Bad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    vm::RequestHead head;
    size_t used = 0;
    EXPECT_EQ(vm::RequestHead::parse(c.bytes, limits, head, used), c.result);
    if (c.result == R::Complete) {
      // `used` must stop right after the blank line, so that the body stays for the caller. In the
      // first case the head takes 26 + 9 + 2 = 37 bytes and "body" is left.
      EXPECT_EQ(c.bytes.substr(used), c.bytes.find("body") != std::string::npos ? "body" : "");
    }
  }
  vm::RequestHead head;
  size_t used = 0;
  vm::RequestHead::parse("POST /timer?x=1 HTTP/1.1\r\nContent-TYPE:  a/b \r\n\r\n", limits, head,
                         used);
  // The path comes without its query, field names match in either case, and the spaces around a
  // value are dropped.
  EXPECT_EQ(head.method, "POST");
  EXPECT_EQ(head.path(), "/timer");
  EXPECT_EQ(head.field("content-type"), "a/b");
}

}  // namespace
