/*
 * Runs the development server both inside the test process and as its command-line tool, and
 * checks what a client receives, what lands on disk and what is logged. In-process servers come
 * mostly from startServer, which gives them a free port, a storage folder and a log callback that
 * fills logLines under logMutex. That callback points into the fixture, so a server must be gone
 * before the fixture is. The tool is driven through Tool, which owns the child process and the
 * read end of its output pipe.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "DevServer.h"
#include "unit/http/HttpTestSupport.h"

// posix_spawn takes the child's environment as an argument; passing this one gives the tool the
// same environment as the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using httptest::TempDir;

// Uses the system clock because the result is compared with the server's wall time. Durations in
// this file are measured with steady_clock, which clock changes do not affect.
int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Talks to the server the way the game does: an empty multipart body for the time, one file
// part for a report.
httplib::Result postTimer(httplib::Client& c) {
  return c.Post(vm::DevServer::kTimerPath, "", "multipart/form-data; boundary=velmora-test");
}

httplib::Result upload(httplib::Client& c, const std::string& fileName,
                       const std::string& content) {
  // The part's name "file" is what the server looks for; fileName is the name the client claims,
  // and the server may store the part under another one.
  httplib::MultipartFormDataItems items = {{"file", content, fileName, "application/octet-stream"}};
  return c.Post(vm::DevServer::kUploadPath, items);
}

class DevServerTest : public ::testing::Test {
 protected:
  // Port, storage and log are overwritten whatever the caller set. A test that needs its own port
  // has to build the server directly, as ATakenPortMakesTheSecondServerFail does.
  std::unique_ptr<vm::DevServer> startServer(vm::DevServerOptions options = {}) {
    options.port = 0;
    options.storage = storage.path + "/uploads";
    options.log = [this](const std::string& line) {
      // The callback runs on the server's threads while the test reads logLines, so both sides
      // take the lock.
      std::lock_guard lock(logMutex);
      logLines.push_back(line);
    };
    auto server = std::make_unique<vm::DevServer>(options);
    EXPECT_TRUE(server->start()) << server->error();
    return server;
  }
  // canonical throws when the folder does not exist, so call this after startServer. It resolves
  // links in the temporary path, which makes the text comparable with the paths in storedFiles.
  std::string uploads() const { return fs::canonical(storage.path + "/uploads").string(); }

  TempDir storage;
  std::mutex logMutex;
  std::vector<std::string> logLines;
};

TEST_F(DevServerTest, TimerAnswersTheClockPlusTheOffset) {
  for (int64_t offset : {int64_t{0}, int64_t{3600000}, int64_t{-86400000}}) {
    SCOPED_TRACE(offset);
    vm::DevServerOptions options;
    options.timeOffsetMs = offset;
    auto server = startServer(options);
    httplib::Client c("127.0.0.1", server->port());
    c.set_connection_timeout(10);
    c.set_read_timeout(30);
    int64_t before = nowMs();
    auto res = postTimer(c);
    int64_t after = nowMs();
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    auto json = nlohmann::json::parse(res->body);
    ASSERT_TRUE(json.at("time").is_number_integer());
    int64_t time = json["time"].get<int64_t>();
    // The server reads its clock between `before` and `after`, so the answer must lie between
    // those two plus the offset, and no tolerance is needed. The offset of -86400000 ms, one day
    // back, shows that it may be negative.
    EXPECT_GE(time, before + offset);
    EXPECT_LE(time, after + offset);
  }
}

TEST_F(DevServerTest, UploadStoresThePartNamedFileAndLogsEachRequest) {
  auto server = startServer();
  httplib::Client c("127.0.0.1", server->port());
  c.set_connection_timeout(10);
  c.set_read_timeout(30);
  // Each request's line is in the log by the time its reply arrives, so a client that waits
  // for every reply reads the log in its own order (each request has a connection of its own,
  // served by any of the server's threads).
  auto lastLine = [this](size_t count) {
    std::lock_guard lock(logMutex);
    EXPECT_EQ(logLines.size(), count);
    // back() on an empty vector is undefined, and the count check above does not stop the
    // function, so an empty log gives "".
    return logLines.empty() ? std::string() : logLines.back();
  };
  // The last line holds bytes outside ASCII, to show that the content is stored byte for byte.
  std::string content = "first line\nstack\n\xe5\xbc\x80\n";
  auto res = upload(c, "error_log.txt", content);
  ASSERT_TRUE(res);
  EXPECT_EQ(nlohmann::json::parse(res->body), nlohmann::json({{"errCode", 0}}));
  ASSERT_EQ(server->storedFiles().size(), 1u);
  EXPECT_EQ(server->storedFiles()[0], uploads() + "/error_log.txt");
  EXPECT_EQ(httptest::readFile(uploads() + "/error_log.txt"), content);
  std::string line = lastLine(1);
  EXPECT_NE(line.find("POST " + std::string(vm::DevServer::kUploadPath) + " 200"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("stored error_log.txt"), std::string::npos) << line;

  // The same name again keeps the first upload and stores the second next to it.
  ASSERT_TRUE(upload(c, "error_log.txt", "second"));
  EXPECT_EQ(httptest::readFile(uploads() + "/error_log.txt"), content);
  EXPECT_EQ(httptest::readFile(uploads() + "/error_log-1.txt"), "second");
  line = lastLine(2);
  EXPECT_NE(line.find("stored error_log-1.txt"), std::string::npos) << line;

  // A form without a part named "file" stores nothing and says so.
  httplib::MultipartFormDataItems other = {{"report", "x", "r.txt", "text/plain"}};
  auto wrong = c.Post(vm::DevServer::kUploadPath, other);
  ASSERT_TRUE(wrong);
  // The refusal is told by errCode in the body; the test does not fix the HTTP status.
  EXPECT_NE(nlohmann::json::parse(wrong->body).at("errCode").get<int>(), 0);
  EXPECT_EQ(server->storedFiles().size(), 2u);
  line = lastLine(3);
  EXPECT_EQ(line.find("stored"), std::string::npos) << line;

  ASSERT_TRUE(postTimer(c));
  line = lastLine(4);
  EXPECT_NE(line.find("POST /timer 200"), std::string::npos) << line;
  // Requests no route answers are logged too.
  auto lost = c.Get("/nowhere");
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->status, 404);
  line = lastLine(5);
  EXPECT_NE(line.find("GET /nowhere 404"), std::string::npos) << line;
}

TEST_F(DevServerTest, UploadedFileNamesCannotLeaveTheStorage) {
  auto server = startServer();
  httplib::Client c("127.0.0.1", server->port());
  c.set_connection_timeout(10);
  c.set_read_timeout(30);
  struct Case {
    std::string clientName;
    std::string storedAs;  // "" for a generated name
  };
  // Both kinds of slash separate folders, and the last part is kept. A leading dot, the second of
  // two dots in a row and characters such as spaces, control bytes, $ and brackets each become
  // "_": "$(x)" turns into "__x_". Names with nothing usable left get a generated one.
  const Case cases[] = {
      {"../../escape.txt", "escape.txt"},
      {"/etc/passwd", "passwd"},
      {"..\\..\\windows.txt", "windows.txt"},
      {"sub/dir/../../../up.txt", "up.txt"},
      {"..", ""},
      {".", ""},
      {"", ""},
      {"dir/", ""},
      {".hidden", "_hidden"},
      {"a..b.txt", "a._b.txt"},
      {"we ird\x01name$(x).txt", "we_ird_name__x_.txt"},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.clientName);
    // One server handles all the cases, so each looks for one more stored file than before and
    // takes the last.
    auto before = server->storedFiles().size();
    auto res = upload(c, cs.clientName, "payload for " + cs.clientName);
    ASSERT_TRUE(res);
    EXPECT_EQ(nlohmann::json::parse(res->body).at("errCode").get<int>(), 0);
    ASSERT_EQ(server->storedFiles().size(), before + 1);
    fs::path stored = server->storedFiles().back();
    // Compares the direct parent, so a file in a subfolder of the storage would fail as well.
    EXPECT_EQ(stored.parent_path().string(), uploads());
    if (cs.storedAs.empty()) {
      EXPECT_EQ(stored.filename().string().rfind("upload-", 0), 0u) << stored;
    } else {
      EXPECT_EQ(stored.filename().string(), cs.storedAs);
    }
    EXPECT_EQ(httptest::readFile(stored.string()), "payload for " + cs.clientName);
  }
  // Nothing was written anywhere else: the temporary folder holds only the storage.
  EXPECT_EQ(storage.list(), std::vector<std::string>{"uploads"});
}

TEST_F(DevServerTest, PlantedLinkInTheStorageIsNotFollowed) {
  auto server = startServer();
  std::string outside = storage.file("outside.txt");
  httptest::writeFile(outside, "untouched");
  // The link has the very name the upload asks for. It must count as taken, which is why the
  // upload ends up as report-1.txt.
  fs::create_symlink(outside, uploads() + "/report.txt");

  httplib::Client c("127.0.0.1", server->port());

  c.set_connection_timeout(10);

  c.set_read_timeout(30);
  ASSERT_TRUE(upload(c, "report.txt", "overwrite attempt"));
  EXPECT_EQ(httptest::readFile(outside), "untouched");
  ASSERT_EQ(server->storedFiles().size(), 1u);
  EXPECT_EQ(server->storedFiles()[0], uploads() + "/report-1.txt");
}

TEST_F(DevServerTest, FaultModesMisbehaveAsConfigured) {
  struct Case {
    const char* name;
    vm::DevServerOptions options;
    int status;
    bool json;
    bool stores;
  };
  // Builds default options with one change. `set` is generic because each lambda passed in has a
  // type of its own.
  auto with = [](auto set) {
    vm::DevServerOptions o;
    set(o);
    return o;
  };
  // The columns after the options are the HTTP status, whether the body parses as JSON, and
  // whether the upload is kept. Of these modes just the delay stores the file; errCode 1 refuses
  // it although the status is 200.
  const Case cases[] = {
      {"status 500", with([](auto& o) { o.status = 500; }), 500, true, false},
      {"non-json", with([](auto& o) { o.nonJson = true; }), 200, false, false},
      {"errcode 1", with([](auto& o) { o.errCode = 1; }), 200, true, false},
      {"delay", with([](auto& o) { o.delayMs = 300; }), 200, true, true},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    auto server = startServer(cs.options);
    httplib::Client c("127.0.0.1", server->port());
    c.set_connection_timeout(10);
    c.set_read_timeout(30);
    auto start = std::chrono::steady_clock::now();
    auto res = upload(c, cs.name + std::string(".txt"), "data");
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, cs.status);
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of
    // throwing, which the non-json case needs.
    auto body = nlohmann::json::parse(res->body, nullptr, false);
    EXPECT_EQ(!body.is_discarded(), cs.json) << res->body;
    if (cs.options.errCode != 0) {
      EXPECT_EQ(body.at("errCode").get<int>(), cs.options.errCode);
    }
    EXPECT_EQ(server->storedFiles().size(), cs.stores ? 1u : 0u);
    if (cs.options.delayMs > 0) {
      EXPECT_GE(took, std::chrono::milliseconds(cs.options.delayMs));
    }

    auto timer = postTimer(c);
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->status, cs.status);
    auto timerBody = nlohmann::json::parse(timer->body, nullptr, false);
    // The time must be there exactly when the status is 200 and the body is JSON. So the errCode
    // mode still sends it, while the 500 reply is JSON without a time.
    EXPECT_EQ(!timerBody.is_discarded() && timerBody.contains("time"), cs.status == 200 && cs.json)
        << timer->body;
  }
}

TEST_F(DevServerTest, StopEndsADelayedReplyAtOnce) {
  vm::DevServerOptions options;
  // Twice the 5 s allowed for stop below, and shorter than the client's 30 s read timeout, so the
  // client does not give up first.
  options.delayMs = 10000;
  auto server = startServer(options);
  std::thread client([port = server->port()] {
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(10);
    c.set_read_timeout(30);
    // The result is ignored, since the test does not fix what the client gets when the server
    // stops during the delay.
    postTimer(c);
  });
  // Stop once the reply is being delayed (the request is counted when it arrives).
  for (int i = 0; i < 30000 && server->requestCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto start = std::chrono::steady_clock::now();
  server->stop();
  // Without ending the delay, stop would wait its whole 10 s.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5000));
  // The thread is joined after stop, because until then it may still be waiting for the delayed
  // reply.
  client.join();
}

// One 500 MB upload used to take 986 MB of memory.
TEST_F(DevServerTest, LargeBodiesAreRefusedWith413AndNothingIsStored) {
  vm::DevServerOptions options;
  // The limit is 65536 bytes. The first upload carries 1000 and fits; the second carries 102400
  // and does not.
  options.maxBodyBytes = 64u << 10;
  auto server = startServer(options);
  httplib::Client c("127.0.0.1", server->port());
  auto small = upload(c, "small.txt", std::string(1000, 'a'));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->status, 200);
  auto big = upload(c, "big.txt", std::string(100u << 10, 'b'));
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
  EXPECT_EQ(server->storedFiles().size(), 1u);
}

TEST_F(DevServerTest, RequestsAreHandledAFewAtATime) {
  vm::DevServerOptions options;
  options.delayMs = 300;
  options.maxConcurrent = 2;
  auto server = startServer(options);
  auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> clients;
  for (int i = 0; i < 4; ++i)
    clients.emplace_back([port = server->port()] {
      httplib::Client c("127.0.0.1", port);
      c.set_read_timeout(10);
      EXPECT_TRUE(postTimer(c));
    });
  for (auto& t : clients) t.join();
  // Four delayed replies, two at a time: two rounds of the delay, not one.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(590));
  EXPECT_EQ(server->requestCount(), 4);
}

TEST_F(DevServerTest, ATakenPortMakesTheSecondServerFail) {
  auto first = startServer();
  vm::DevServerOptions options;
  // `first` stays alive to the end of the test and so keeps holding this port.
  options.port = first->port();
  options.storage = storage.path + "/second";
  vm::DevServer second(options);
  EXPECT_FALSE(second.start());
  EXPECT_NE(second.error().find("cannot bind"), std::string::npos) << second.error();
}

// --- the command-line tool ---

struct Tool {
  // Above 0 while there is a child that has not been waited for; the destructor relies on this.
  pid_t pid = -1;
  int out = -1;  // read end of its stdout

  static Tool spawn(std::vector<std::string> args) {
    std::string binary = std::string(VELMORA_BINARY_DIR) + "/tools/devserver/velmora-devserver";
    // Must come before the pointers are collected, because inserting can move the strings that
    // argv points into. args is a copy, so those strings live until the spawn is done.
    args.insert(args.begin(), binary);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the pipe's write end becomes stdout and the read end is closed. The parent
    // closes its own write end after the spawn, or it would not see the end of the output when the
    // tool exits.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    Tool t;
    // posix_spawn returns an error number directly, so 0 is success.
    EXPECT_EQ(posix_spawn(&t.pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    t.out = pipeFds[0];
    return t;
  }

  /// Reads stdout until `needle` shows up (or 5 s pass); returns all read so far.
  std::string readUntil(const std::string& needle, std::string sofar = {}) const {
    // The pipe is made non-blocking so that a silent tool cannot hold the read past the 5 s. When
    // the time runs out the text so far is returned without an error, so callers check for the
    // needle themselves.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    ::fcntl(out, F_SETFL, O_NONBLOCK);
    while (sofar.find(needle) == std::string::npos && std::chrono::steady_clock::now() < end) {
      char buf[512];
      ssize_t n = ::read(out, buf, sizeof buf);
      if (n > 0)
        sofar.append(buf, static_cast<size_t>(n));
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      // 0 is the end of the output, as the write end is closed everywhere; -1 usually means
      // nothing has come yet, and the loop tries again.
      if (n == 0) break;
    }
    return sofar;
  }

  /// Waits (at most 5 s) for the exit; the exit code, or -1.
  int wait() {
    for (int i = 0; i < 1000; ++i) {
      int status = 0;
      // With WNOHANG the call returns 0 while the tool is still running. 1000 tries, 5 ms apart,
      // make the 5 s.
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        // Once the child has been waited for, its id can go to another process, so it is cleared
        // to keep the destructor from killing that one.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }

  ~Tool() {
    // Reached when a test ends before wait() saw the exit. The kill keeps the tool from running
    // on, and waiting for it leaves no zombie.
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    if (out >= 0) ::close(out);
  }
};

TEST(DevServerToolTest, ServesUntilSigtermAndLogsEachRequest) {
  TempDir dir;
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    Tool tool = Tool::spawn(
        {"--port", "0", "--bind", "127.0.0.1", "--storage", dir.path, "--time-offset-ms", "5000"});
    std::string out = tool.readUntil("listening on http://127.0.0.1:");
    auto at = out.find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << out;
    int port = std::stoi(out.substr(at + 10));

    httplib::Client c("127.0.0.1", port);

    c.set_connection_timeout(10);

    c.set_read_timeout(30);
    int64_t before = nowMs();
    auto res = postTimer(c);
    ASSERT_TRUE(res);
    EXPECT_GE(nlohmann::json::parse(res->body).at("time").get<int64_t>(), before + 5000);
    // Passes the text read so far, so a log line that arrived with the earlier output is still
    // found.
    out = tool.readUntil("POST /timer 200", out);
    EXPECT_NE(out.find("POST /timer 200"), std::string::npos) << out;

    ::kill(tool.pid, signal);
    // Left to their default action, both signals would kill the tool and wait() would give -1. A 0
    // therefore shows that it caught the signal and shut down by itself.
    EXPECT_EQ(tool.wait(), 0);
    // The tool has already exited, but what it wrote stays in the pipe until it is read.
    out = tool.readUntil("stopped", out);
    EXPECT_NE(out.find("velmora-devserver: stopped"), std::string::npos) << out;
  }
}

TEST(DevServerToolTest, RejectsBadArguments) {
  // In order: a port above 65535, a number with a letter after it, an option without its value, a
  // status out of range, and an unknown option.
  const std::vector<std::vector<std::string>> bad = {
      {"--port", "70000"}, {"--port", "12x"}, {"--delay-ms"}, {"--status", "42"}, {"--frobnicate"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0]);
    Tool tool = Tool::spawn(args);
    // A tool that accepted the arguments and started to serve would still be running after 5 s,
    // and wait() would give -1 instead of 2.
    EXPECT_EQ(tool.wait(), 2);
  }
}

}  // namespace
