/*
 * Runs the HTTP client against real loopback servers and checks what a caller sees: replies,
 * errors, uploads, downloads, limits, owners and shutdown. Callbacks run on the test's thread
 * while the engine steps frames, so a test sends, steps frames until its callback has been
 * counted, and only then reads the captured reply. Server handlers run on other threads, so values
 * they write for the test are atomic or guarded by a mutex. Routes are registered before the
 * server starts. The owner tests add a slow route, which leaves time to destroy, deactivate or
 * cancel while a request is under way.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "unit/http/HttpTestSupport.h"
#include "velmora/Component.h"
#include "velmora/Node.h"
#include "velmora/Time.h"

// POSIX leaves it to the program to declare this; it hands the test's environment to the spawned
// openssl tool.
extern char** environ;

namespace {

using httptest::HttpFixture;
using httptest::TestServer;
using vm::Http;
using vm::HttpResponse;

// A reply the server holds back far longer than any test waits; the server's teardown ends it.
constexpr int kSlowReplyMs = 20000;

class HttpClientTest : public HttpFixture {
 protected:
  // One reply, captured with the thread and the frame it arrived on.
  struct Reply {
    // Empty until the callback has run, so wait() must have succeeded before this is dereferenced.
    std::optional<HttpResponse> response;
    std::thread::id thread;
    // A count and not a flag, so that a reply delivered twice is noticed.
    int calls = 0;
  };
  // The callback keeps a reference to the reply, so the Reply has to live until the request is
  // delivered or dropped.
  Http::Callback capture(Reply& out) {
    return [&out](const HttpResponse& r) {
      out.response = r;
      out.thread = std::this_thread::get_id();
      ++out.calls;
    };
  }
  // Steps frames while waiting, since sleeping alone would deliver nothing. Callers assert the
  // result before they touch the response.
  bool wait(const Reply& r) {
    return framesUntil([&] { return r.calls > 0; });
  }

  // The node is attached under the root because the caller gets only a plain pointer to the
  // component and the local handle ends with this method.
  vm::Component* makeOwner(const char* name = "Owner") {
    auto node = vm::Node::create(name);
    node->setParent(vm::Engine::instance().root());
    return node->addComponent<vm::Component>();
  }
};

TEST_F(HttpClientTest, GetDeliversStatusHeadersAndBodyOnTheMainThreadInALaterFrame) {
  TestServer& s = server();
  s.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Velmora-Test", "yes");
    res.set_content("hello body", "text/plain");
  });
  s.start();

  Reply reply;
  int id = Http::get(s.url("/hello"), capture(reply));
  EXPECT_GT(id, 0);
  // The request counts as pending as soon as the call returns, and until its reply is delivered.
  EXPECT_EQ(Http::pending(), 1);
  // Even a quick reply is never delivered inside the call.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(reply.calls, 0);

  ASSERT_TRUE(wait(reply));
  // The extra frames would expose a second delivery of the same reply.
  frames(3);
  EXPECT_EQ(reply.calls, 1);
  EXPECT_EQ(reply.thread, std::this_thread::get_id());
  const HttpResponse& r = *reply.response;
  EXPECT_EQ(r.id, id);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello body");
  // Set as "X-Velmora-Test" and read in lower case: header names are looked up without regard to
  // case.
  EXPECT_EQ(r.header("x-velmora-test"), "yes");
  EXPECT_EQ(r.header("Content-Type"), "text/plain");
  EXPECT_TRUE(r.error.empty());
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(Http::pending(), 0);
}

TEST_F(HttpClientTest, StatusCodesAreReportedAndClassified) {
  TestServer& s = server();
  // The path chooses the status: "/status/404" answers 404 with the body "code 404".
  s.server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.status = std::stoi(req.matches[1]);
    // HTTP allows no body with a 204, so none is set and the test expects an empty one.
    if (res.status != 204) res.set_content("code " + std::string(req.matches[1]), "text/plain");
  });
  s.start();

  struct Case {
    int status;
    bool failed;
  };
  // 399 and 400 mark the border: failed() is true from 400 upwards. transportError() stays false
  // for all of these, because the server did answer.
  const Case cases[] = {{200, false}, {201, false}, {204, false}, {399, false},
                        {400, true},  {404, true},  {500, true},  {503, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Reply reply;
    Http::get(s.url("/status/" + std::to_string(c.status)), capture(reply));
    ASSERT_TRUE(wait(reply));
    EXPECT_EQ(reply.response->status, c.status);
    EXPECT_EQ(reply.response->failed(), c.failed);
    EXPECT_FALSE(reply.response->transportError());
    EXPECT_EQ(reply.response->body, c.status == 204 ? "" : "code " + std::to_string(c.status));
  }
}

TEST_F(HttpClientTest, MultipartPostCarriesNamesFileNamesAndContentTypes) {
  TestServer& s = server();
  std::mutex m;
  httplib::MultipartFormDataMap received;
  std::string contentType;
  s.server.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
    // The handler runs on a server thread, so the test takes the same mutex before it reads these
    // values.
    std::lock_guard lock(m);
    received = req.files;
    contentType = req.get_header_value("Content-Type");
    res.set_content("{\"ok\":true}", "application/json");
  });
  s.start();

  // Binary content with CR LF, NUL and a boundary-like line must arrive unchanged.
  static const char kBinary[] = "line1\r\n--not-a-boundary\r\n\0\x01\xff end";
  // The explicit length keeps the NUL in the middle, where building from the bare pointer would
  // stop; the minus one drops the literal's own terminator.
  std::string binary(kBinary, sizeof kBinary - 1);
  std::vector<vm::FormPart> parts = {
      vm::FormPart::text("greeting", "hello world"),
      vm::FormPart::file("file", binary, "error_log.txt", "application/octet-stream"),
      vm::FormPart::file("picture", "PNGDATA", "a\"b.png", "image/png"),
  };
  Reply reply;
  Http::postForm(s.url("/form"), parts, capture(reply));
  ASSERT_TRUE(wait(reply));
  EXPECT_EQ(reply.response->status, 200);

  std::lock_guard lock(m);
  // rfind() with position 0 only tests the start of the text, because the boundary that follows is
  // not fixed.
  EXPECT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;
  ASSERT_EQ(received.size(), 3u);
  ASSERT_EQ(received.count("greeting"), 1u);
  EXPECT_EQ(received.find("greeting")->second.content, "hello world");
  EXPECT_EQ(received.find("greeting")->second.filename, "");
  auto file = received.find("file")->second;
  EXPECT_EQ(file.filename, "error_log.txt");
  EXPECT_EQ(file.content_type, "application/octet-stream");
  EXPECT_EQ(file.content, binary);
  auto picture = received.find("picture")->second;
  // A quote cannot appear raw inside the quoted file name; the form encoding escapes it.
  EXPECT_EQ(picture.filename, "a%22b.png");
  EXPECT_EQ(picture.content_type, "image/png");
  EXPECT_EQ(picture.content, "PNGDATA");
}

TEST_F(HttpClientTest, EmptyFormSendsAnEmptyBodyWithTheMultipartContentType) {
  TestServer& s = server();
  std::mutex m;
  // The body starts as "unset" so that an empty body that arrived differs from a handler that
  // never ran.
  std::string method, contentType, contentLength, body = "unset";
  // The library's form parser refuses an empty multipart body, so this looks at the raw request.
  s.server.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(m);
    method = req.method;
    contentType = req.get_header_value("Content-Type");
    contentLength = req.get_header_value("Content-Length");
    body = req.body;
    res.set_content("{}", "application/json");
    // Handled ends the request here, so no route for "/timer" is needed and the form parser is not
    // reached.
    return httplib::Server::HandlerResponse::Handled;
  });
  s.start();

  Reply reply;
  Http::postForm(s.url("/timer"), {}, capture(reply));
  ASSERT_TRUE(wait(reply));
  EXPECT_EQ(reply.response->status, 200);
  std::lock_guard lock(m);
  EXPECT_EQ(method, "POST");
  EXPECT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;
  EXPECT_EQ(contentLength, "0");
  EXPECT_EQ(body, "");
}

TEST_F(HttpClientTest, PutSendsRawBytesWithTheGivenContentTypeOrNone) {
  TestServer& s = server();
  std::mutex m;
  struct Seen {
    std::string method, body;
    bool hasType = false;
    std::string type;
  } seen;
  s.server.Put("/up", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(m);
    // A missing header also reads as an empty string, so its presence is recorded separately.
    seen = {req.method, req.body, req.has_header("Content-Type"),
            req.get_header_value("Content-Type")};
    res.status = 201;
  });
  s.start();

  struct Case {
    std::string contentType;
    std::string bytes;
  };
  // An empty content type means that no such header is sent at all. The first body has an explicit
  // length of 7 because it begins with a NUL, and the last case shows that a type is sent even
  // with an empty body.
  const Case cases[] = {{"application/octet-stream", std::string("\0\x01raw\r\n", 7)},
                        {"", "no type"},
                        {"text/plain", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentType);
    Reply reply;
    Http::put(s.url("/up"), c.bytes, c.contentType, capture(reply));
    ASSERT_TRUE(wait(reply));
    EXPECT_EQ(reply.response->status, 201);
    // The lock ends with each round; if it were held into the next one, the handler could not
    // record that request and the reply would not come.
    std::lock_guard lock(m);
    EXPECT_EQ(seen.method, "PUT");
    EXPECT_EQ(seen.body, c.bytes);
    EXPECT_EQ(seen.hasType, !c.contentType.empty()) << seen.type;
    if (!c.contentType.empty()) {
      EXPECT_EQ(seen.type, c.contentType);
    }
  }
}

TEST_F(HttpClientTest, DownloadWritesTheFileAndLeavesNoTemporaryFiles) {
  TestServer& s = server();
  std::string payload(300000, 'x');
  // Every seventh byte depends on its position (index 7 holds 7, index 252 holds 1), so lost or
  // swapped blocks change the content, and NUL bytes are included.
  for (size_t i = 0; i < payload.size(); i += 7) payload[i] = static_cast<char>(i % 251);
  s.server.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(payload, "application/octet-stream");
  });
  s.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such thing", "text/plain");
  });
  s.start();
  httptest::TempDir dir;

  Reply ok;
  Http::download(s.url("/big"), dir.file("big.bin"), capture(ok));
  ASSERT_TRUE(wait(ok));
  EXPECT_EQ(ok.response->status, 200);
  // A successful download reports the path and leaves the body empty; for a 404 it is the other
  // way round.
  EXPECT_EQ(ok.response->file, dir.file("big.bin"));
  EXPECT_TRUE(ok.response->body.empty());
  EXPECT_EQ(httptest::readFile(dir.file("big.bin")), payload);

  // A failed download leaves an existing file as it was and reports the server's body.
  httptest::writeFile(dir.file("keep.bin"), "old content");
  Reply missing;
  Http::download(s.url("/missing"), dir.file("keep.bin"), capture(missing));
  ASSERT_TRUE(wait(missing));
  EXPECT_EQ(missing.response->status, 404);
  EXPECT_TRUE(missing.response->file.empty());
  EXPECT_EQ(missing.response->body, "no such thing");
  EXPECT_EQ(httptest::readFile(dir.file("keep.bin")), "old content");

  // A download into a folder that does not exist fails as a transfer.
  Reply nowhere;
  Http::download(s.url("/big"), dir.file("no/such/dir/x.bin"), capture(nowhere));
  ASSERT_TRUE(wait(nowhere));
  EXPECT_TRUE(nowhere.response->transportError());
  EXPECT_FALSE(nowhere.response->error.empty());

  // Checked after the success and both failures, so a partial file left by any of them would
  // appear here.
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"big.bin", "keep.bin"}));
}

TEST_F(HttpClientTest, UnreachablePortIsATransportErrorDeliveredInALaterFrame) {
  Reply reply;
  Http::get("http://127.0.0.1:" + std::to_string(httptest::unusedPort()) + "/x", capture(reply));
  EXPECT_EQ(reply.calls, 0);
  // Read after the send, so a greater count at delivery proves that at least one frame has passed
  // in between.
  int startFrame = vm::Time::frameCount();
  ASSERT_TRUE(wait(reply));
  EXPECT_GT(vm::Time::frameCount(), startFrame);
  EXPECT_EQ(reply.thread, std::this_thread::get_id());
  // No server answered, so there is no status to report, only the error text.
  EXPECT_EQ(reply.response->status, 0);
  EXPECT_TRUE(reply.response->transportError());
  EXPECT_TRUE(reply.response->failed());
  EXPECT_FALSE(reply.response->error.empty());
  EXPECT_TRUE(reply.response->body.empty());
}

TEST_F(HttpClientTest, RedirectsFollowOnlyToWebAddresses) {
  TestServer& s = server();
  s.server.Get("/to-web", [&](const httplib::Request&, httplib::Response& res) {
    // The address is built when the request arrives, after start(), and not while the route is
    // registered.
    res.set_redirect(s.url("/target"));
  });
  s.server.Get("/target", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("arrived", "text/plain");
  });
  s.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/hostname");
  });
  s.start();

  Reply web, file;
  Http::get(s.url("/to-web"), capture(web));
  Http::get(s.url("/to-file"), capture(file));
  ASSERT_TRUE(wait(web));
  ASSERT_TRUE(wait(file));
  EXPECT_EQ(web.response->status, 200);
  EXPECT_EQ(web.response->body, "arrived");
  // The refused redirect ends as a transport error; the file's content must not turn up as a body.
  EXPECT_TRUE(file.response->transportError());
  EXPECT_TRUE(file.response->body.empty());
}

// A redirected upload would carry the player's logs wherever the redirect points.
TEST_F(HttpClientTest, UploadsFollowNoRedirect) {
  TestServer& s = server();
  std::atomic<int> arrived{0};
  for (const char* path : {"/up", "/put"}) {
    // 307 and 308 tell a client to repeat the same method with the same body, so a client that
    // followed them would raise the arrived count at the target.
    s.server.Post(path, [&](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(s.url("/target"), 307);
    });
    s.server.Put(path, [&](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(s.url("/target"), 308);
    });
  }
  s.server.Post("/target", [&](const httplib::Request&, httplib::Response& res) {
    ++arrived;
    res.set_content("{}", "application/json");
  });
  s.server.Put("/target", [&](const httplib::Request&, httplib::Response& res) {
    ++arrived;
    res.set_content("{}", "application/json");
  });
  s.start();

  Reply post, put;
  Http::postForm(s.url("/up"), {vm::FormPart::file("file", "log", "error_log.txt", "x/y")},
                 capture(post));
  Http::put(s.url("/put"), "bytes", "", capture(put));
  ASSERT_TRUE(wait(post));
  ASSERT_TRUE(wait(put));
  // The redirect itself is handed to the caller as an ordinary reply.
  EXPECT_EQ(post.response->status, 307);
  EXPECT_EQ(put.response->status, 308);
  EXPECT_EQ(arrived.load(), 0);
}

TEST_F(HttpClientTest, TotalTimeoutEndsASlowTransfer) {
  TestServer& s = server();
  s.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    s.pause(kSlowReplyMs);
    res.set_content("late", "text/plain");
  });
  s.start();

  // The limit comes from the request, else from the setting.
  for (bool fromSetting : {false, true}) {
    SCOPED_TRACE(fromSetting ? "setting" : "request");
    vm::HttpRequest request;
    request.url = s.url("/slow");
    if (fromSetting)
      vm::Settings::instance().set("http-timeout-ms", "200");
    else
      request.timeoutMs = 200;
    Reply reply;
    auto start = std::chrono::steady_clock::now();
    Http::send(request, capture(reply));
    ASSERT_TRUE(wait(reply));
    // Ended by the limit, long before the server would have answered.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(kSlowReplyMs / 2));
    EXPECT_TRUE(reply.response->transportError());
    EXPECT_NE(reply.response->error.find("timed out"), std::string::npos) << reply.response->error;
  }
}

// A reply past the memory limit used to keep the 64 MB read so far, which a caller then parsed
// on the main thread; one that announced far more was read up to the limit first.
TEST_F(HttpClientTest, RepliesPastTheLimitStopTheReadingAndKeepNothing) {
  constexpr size_t kLimit = 64u << 20;
  constexpr size_t kChunk = 64u << 10;
  std::atomic<size_t> sent{0};
  std::atomic<bool> ended{false};
  const std::string chunk(kChunk, '7');
  TestServer& s = server();
  // The loopback peer's socket buffers hold up to some 36 MB (tcp_rmem 32 MB here) besides
  // what the client read, so the bounds below leave 48 MB for them.
  constexpr size_t kBuffers = 48u << 20;
  // "/chunked/N" streams N bytes without a length (0: without end); "/announced" says 1 GB.
  s.server.Get(R"(/chunked/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
    size_t total = std::stoull(req.matches[1]);
    res.set_chunked_content_provider(
        "text/plain",
        [&, total](size_t, httplib::DataSink& sink) {
          // The last piece is cut to what is left: one byte past the limit makes 1024 full chunks
          // of 64 KB and then a chunk of 1 byte.
          size_t n = total == 0 ? kChunk : std::min(kChunk, total - sent.load());
          // A write fails once the client has hung up. Returning false ends the stream, and the
          // release callback then sets the ended flag.
          if (n > 0 && !sink.write(chunk.data(), n)) return false;
          sent += n;
          if (total != 0 && sent.load() == total) sink.done();
          return true;
        },
        [&](bool) { ended = true; });
  });
  s.server.Get("/announced", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(
        size_t{1} << 30, "text/plain",
        [&](size_t, size_t, httplib::DataSink& sink) {
          // No cutting is needed here, since 1 GB is a whole number of chunks (16384).
          if (!sink.write(chunk.data(), kChunk)) return false;
          sent += kChunk;
          return true;
        },
        [&](bool) { ended = true; });
  });
  s.start();

  struct Case {
    const char* name;
    std::string path;
    bool refused;
    size_t maxSent;  // what the server may have written before the client stopped reading
  };
  // The first two cases pin the border to a single byte: 67108864 bytes are delivered whole,
  // 67108865 are refused. Without a length the client has to count as it reads; with an announced
  // length it can refuse before reading the body.
  const Case cases[] = {
      {"exactly the limit", "/chunked/" + std::to_string(kLimit), false, kLimit},
      {"one byte past it", "/chunked/" + std::to_string(kLimit + 1), true, kLimit + 1},
      {"without end", "/chunked/0", true, kLimit + kBuffers},
      // Refused on its headers: what the server wrote fits in the buffers, far below the limit.
      {"announcing 1 GB", "/announced", true, kBuffers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting is sound only because the round before waited for its stream to end; a handler
    // still writing would add to the new count.
    sent = 0;
    ended = false;
    Reply reply;
    Http::get(s.url(c.path), capture(reply));
    ASSERT_TRUE(framesUntil([&] { return reply.calls > 0; }, 20000, 1));
    const HttpResponse& r = *reply.response;
    if (!c.refused) {
      EXPECT_EQ(r.status, 200);
      EXPECT_EQ(r.body.size(), kLimit);
    } else {
      EXPECT_TRUE(r.transportError());
      EXPECT_EQ(r.error, "reply larger than 64 MB (67108864 bytes)");
      EXPECT_TRUE(r.body.empty()) << r.body.size() << " bytes kept";
      // Headers are dropped along with the body, so a refused reply carries nothing but its error.
      EXPECT_TRUE(r.headers.empty());
    }
    // The server's writes end once the client has hung up.
    ASSERT_TRUE(framesUntil([&] { return ended.load(); }, 20000, 1));
    EXPECT_LE(sent.load(), c.maxSent);
  }
}

TEST_F(HttpClientTest, HttpsPeerWithAnUntrustedCertificateIsRefused) {
  httptest::TempDir dir;
  std::string key = dir.file("key.pem"), cert = dir.file("cert.pem");
  // The certificate is signed with its own key, so no known authority vouches for it.
  std::vector<std::string> args = {"openssl", "req",   "-x509", "-newkey", "rsa:2048",
                                   "-nodes",  "-days", "1",     "-subj",   "/CN=127.0.0.1",
                                   "-keyout", key,     "-out",  cert};
  std::vector<char*> argv;
  // The argument list points into the strings above, so they must not be changed or destroyed
  // before the spawn. The list has to end with a null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // Sends the tool's progress output to nowhere, to keep the test log readable.
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Starts as a failure, so a tool that could not be launched at all leads to the same skip as one
  // that ended with an error.
  int status = -1;
  if (posix_spawnp(&pid, "openssl", &quiet, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&quiet);
  if (status != 0) GTEST_SKIP() << "the openssl tool could not make a certificate";

  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  tls.Get("/secret", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secret", "text/plain");
  });
  // Binding on this thread makes the port known before the serving thread starts.
  int port = tls.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { tls.listen_after_bind(); });

  Reply reply;
  Http::get("https://127.0.0.1:" + std::to_string(port) + "/secret", capture(reply));
  // The result is kept and asserted only after the join: leaving the test earlier would destroy a
  // thread that is still joinable, which ends the whole process.
  bool arrived = wait(reply);
  tls.stop();
  serving.join();
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(reply.response->transportError());
  EXPECT_TRUE(reply.response->body.empty());
  EXPECT_NE(reply.response->error.find("certificate"), std::string::npos) << reply.response->error;
}

// --- owners, cancelling, blocking ---

class HttpOwnerTest : public HttpClientTest {
 protected:
  // The 300 ms delay keeps a request under way long enough for a test to act on its owner or
  // cancel it.
  void SetUp() override {
    HttpClientTest::SetUp();
    s.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      s.pause(300);
      res.set_content("slow reply", "text/plain");
    });
    s.start();
  }
  // Bound while the fixture is constructed, after its base class, so it is ready when SetUp()
  // registers the route.
  TestServer& s = server();
};

TEST_F(HttpOwnerTest, DestroyedOwnerGetsNothingAndItsTransferStops) {
  vm::Component* owner = makeOwner();
  Reply reply;
  Http::get(s.url("/slow"), capture(reply), owner);
  frames(1);
  vm::Node::destroy(owner->node());
  frames(2);  // the destruction happens at the end of a frame; the next one drops the request
  EXPECT_EQ(Http::pending(), 0);
  // Twice the server's 300 ms delay, so a reply that was still on its way would have arrived by
  // now.
  framesFor(600);
  EXPECT_EQ(reply.calls, 0);
}

TEST_F(HttpOwnerTest, InactiveOwnerDropsTheReplyOnlyWhenAsked) {
  struct Case {
    bool dropIfInactive;
    int expectedCalls;
  };
  // The two rounds differ only in the flag: with it the reply is dropped, without it an inactive
  // owner still gets its callback.
  for (Case c : {Case{true, 0}, Case{false, 1}}) {
    SCOPED_TRACE(c.dropIfInactive);
    vm::Component* owner = makeOwner();
    vm::HttpRequest request;
    request.url = s.url("/slow");
    request.owner = owner;
    request.dropIfOwnerInactive = c.dropIfInactive;
    Reply reply;
    Http::send(request, capture(reply));
    owner->node()->setActive(false);
    // settle() and not wait(), because in the first round the callback never runs and there is no
    // call to wait for.
    ASSERT_TRUE(settle());
    frames(2);
    EXPECT_EQ(reply.calls, c.expectedCalls);
    vm::Node::destroy(owner->node());
    frames(1);
  }
}

TEST_F(HttpOwnerTest, LiveOwnerGetsTheReply) {
  vm::Component* owner = makeOwner();
  Reply reply;
  Http::get(s.url("/slow"), capture(reply), owner);
  ASSERT_TRUE(wait(reply));
  EXPECT_EQ(reply.response->body, "slow reply");
}

TEST_F(HttpOwnerTest, AlreadyDestroyedOwnerSendsNothing) {
  vm::Component* owner = makeOwner();
  auto keepInMemory = owner->node()->shared_from_this();  // destroyed, but still readable
  vm::Node::destroy(owner->node());
  frames(1);
  Reply reply;
  // An id of 0 means that the request was refused; real ids are greater than 0.
  EXPECT_EQ(Http::get(s.url("/slow"), capture(reply), owner), 0);
  EXPECT_EQ(Http::pending(), 0);
}

TEST_F(HttpOwnerTest, CancelledRequestIsNeverDelivered) {
  Reply cancelled, kept;
  int id = Http::get(s.url("/slow"), capture(cancelled));
  // Sent to the same route after the cancelled one: once this reply is here, the other would have
  // been due as well, and the further 100 ms of frames cover a small delay.
  Http::get(s.url("/slow"), capture(kept));
  Http::cancel(id);
  ASSERT_TRUE(wait(kept));
  framesFor(100);
  EXPECT_EQ(cancelled.calls, 0);
  EXPECT_EQ(Http::pending(), 0);
}

TEST_F(HttpClientTest, DelayedReplyDoesNotStallFrames) {
  TestServer& s = server();
  std::atomic<bool> release{false};
  s.server.Get("/delayed", [&](const httplib::Request&, httplib::Response& res) {
    // The loop ends by itself after kSlowReplyMs, so the handler can't hang for good when the test
    // fails before it sets the release flag.
    for (int waited = 0; !release && waited < kSlowReplyMs; waited += 10) s.pause(10);
    res.set_content("finally", "text/plain");
  });
  s.start();

  // The server holds the reply until the test lets it go: a send or a frame that waited for
  // it would never get past this loop with the reply still missing.
  Reply reply;
  Http::get(s.url("/delayed"), capture(reply));
  for (int i = 0; i < 30; ++i) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(reply.calls, 0) << "frames kept coming while the reply was held";
  release = true;
  ASSERT_TRUE(wait(reply));
  EXPECT_EQ(reply.response->body, "finally");
}

TEST_F(HttpClientTest, ThrowingCallbackIsLoggedAndOthersStillArrive) {
  TestServer& s = server();
  s.server.Get("/a", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("a", "text/plain");
  });
  s.start();

  httptest::LogCapture log;
  Reply second;
  Http::get(s.url("/a"), [](const HttpResponse&) { throw std::runtime_error("callback broke"); });
  Http::get(s.url("/a"), capture(second));
  ASSERT_TRUE(wait(second));
  // The two replies may finish in either order, so the second one's arrival does not prove that
  // the throwing callback has run.
  ASSERT_TRUE(settle());
  auto entries = log.entries();
  auto it = std::find_if(entries.begin(), entries.end(),
                         [](auto& e) { return e.text == "callback broke"; });
  ASSERT_NE(it, entries.end());
  EXPECT_EQ(it->kind, vm::LogKind::Exception);
  // The entry names the address, which tells the reader of the log which request's callback
  // failed.
  EXPECT_NE(it->stack.find(s.url("/a")), std::string::npos) << it->stack;
}

TEST_F(HttpClientTest, InvalidRequestsAreRefusedWithoutSending) {
  httptest::LogCapture log;
  vm::HttpRequest injected;
  injected.url = "http://127.0.0.1:1/x";
  // The line break in the value would end this header and start a second Host header if it were
  // sent as it stands.
  injected.headers = {{"X-Evil", "a\r\nHost: elsewhere"}};
  EXPECT_EQ(Http::send(injected, nullptr), 0);

  // A PUT cannot be combined with a download path; the request is refused before anything is sent
  // or written.
  vm::HttpRequest putToFile;
  putToFile.method = vm::HttpMethod::Put;
  putToFile.url = "http://127.0.0.1:1/x";
  putToFile.downloadPath = "/tmp/never";
  EXPECT_EQ(Http::send(putToFile, nullptr), 0);

  EXPECT_EQ(Http::pending(), 0);
  EXPECT_EQ(log.count(vm::LogKind::Error, "Http:"), 2);
}

// --- engine lifecycle ---

class HttpLifecycleTest : public ::testing::Test {
 protected:
  void TearDown() override { vm::Engine::instance().shutdown(); }
};

TEST_F(HttpLifecycleTest, ShutdownDropsPendingRequestsAndRestartsCleanly) {
  TestServer s;
  s.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    s.pause(kSlowReplyMs);
    res.set_content("slow", "text/plain");
  });
  s.server.Get("/quick", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("quick", "text/plain");
  });
  s.start();

  vm::EngineConfig config;
  // Repeated so that every later round starts an engine whose predecessor was shut down with a
  // request still open.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    vm::Engine::instance().init(config);
    int slowCalls = 0, quickCalls = 0;
    // Both callbacks refer to counters that live for one round only, so shutdown must drop the
    // slow one before they go out of scope.
    Http::get(s.url("/slow"), [&](const HttpResponse&) { ++slowCalls; });
    // Adds 1 only for the right body; a wrong one leaves the count at 0, and the check after the
    // loop fails.
    Http::get(s.url("/quick"), [&](const HttpResponse& r) { quickCalls += r.body == "quick"; });
    // Limited to 1000 frames, so a reply that never comes fails the test and does not hang it.
    for (int i = 0; i < 1000 && quickCalls == 0; ++i) {
      vm::Engine::instance().step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(quickCalls, 1);
    auto start = std::chrono::steady_clock::now();
    vm::Engine::instance().shutdown();
    // It does not wait for the held reply: that would take the server's whole delay.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(kSlowReplyMs / 2));
    EXPECT_EQ(slowCalls, 0);
    EXPECT_EQ(Http::pending(), 0);
  }
  // Without a running engine nothing is sent (and nothing could be delivered).
  httptest::LogCapture log;
  EXPECT_EQ(Http::get(s.url("/quick"), nullptr), 0);
  EXPECT_EQ(log.count(vm::LogKind::Error, "not running"), 1);
}

}  // namespace
