/*
 * Runs PhpWeb's requests against real HTTP servers on the loopback address and checks what reaches
 * the caller. A test starts a request for an owner component, runs engine frames until the reply
 * has been handled, then compares the callback's values with the server's counters, stored files
 * and the captured log. Callbacks arrive on the main thread while frames run, so a result has to
 * be awaited before it is read. The first fixture starts devservers with a chosen delay, status or
 * broken body; the derived one serves fixed pages, images, a sound and PUT routes from a plain
 * test server.
 */
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "DevServer.h"
#include "services/PhpWeb.h"
#include "unit/http/HttpTestSupport.h"
#include "velmora/Component.h"
#include "velmora/Node.h"

namespace {

namespace fs = std::filesystem;
using httptest::LogCapture;
using httptest::TempDir;
using httptest::TestServer;

// Wall-clock milliseconds since the Unix epoch, the same scale as the server's "time" value, so
// the two can be compared directly.
int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A 1x1 PNG (signature, IHDR, IDAT, IEND).
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52"
    "\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4"
    "\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0"
    "\x1f\x00\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45"
    "\x4e\x44\xae\x42\x60\x82",
    70);
// The first bytes of a WAV file: RIFF header and the "WAVE" form type.
const std::string kWavHead(
    "RIFF"
    "\x24\x00\x00\x00"
    "WAVE"
    "fmt "
    "\x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00"
    "\x88\x58\x01\x00\x02\x00\x10\x00"
    "data"
    "\x00\x00\x00\x00",
    44);

// Gives the tests an owner component on a node under the engine's root, a temporary data directory
// and a list of devservers that lives as long as the fixture.
class PhpWebFlowTest : public httptest::HttpFixture {
 protected:
  void SetUp() override {
    HttpFixture::SetUp();
    // Points the data directory at the temporary folder, so that files written under it stay out
    // of a real one.
    vm::Settings::instance().set("data-dir", data.path);
    auto node = vm::Node::create("MainView");
    // The node is hung under the root because a request needs an active owner:
    // InactiveOwnerSendsNothing shows that Post refuses one whose node is switched off.
    node->setParent(vm::Engine::instance().root());
    owner = node->addComponent<vm::Component>();
  }

  // Owned by the fixture so that it outlives the engine (see HttpFixture::server).
  vm::DevServer* devserver(vm::DevServerOptions options = {}) {
    // Port 0 lets the system pick a free port, so the address is known only after start() and
    // tests must read it from baseUrl(). This and the storage path overwrite whatever the caller
    // set.
    options.port = 0;
    options.storage = data.path + "/devserver";
    // Held by unique_ptr so that a pointer handed out earlier stays valid when the vector grows
    // for another server.
    devservers.push_back(std::make_unique<vm::DevServer>(options));
    EXPECT_TRUE(devservers.back()->start()) << devservers.back()->error();
    // The caller gets a borrowed pointer and must not delete it.
    return devservers.back().get();
  }
  // Builds an address on a port with no listener, so the request fails in transport and gets no
  // HTTP status at all.
  std::string unreachable(const std::string& path = "/timer") const {
    return "http://127.0.0.1:" + std::to_string(httptest::unusedPort()) + path;
  }

  TempDir data;
  std::vector<std::unique_ptr<vm::DevServer>> devservers;
  vm::Component* owner = nullptr;
};

// --- Post ---

TEST_F(PhpWebFlowTest, TimeRequestGetsTheServerTimeOnceOnTheMainThread) {
  vm::DevServerOptions options;
  options.timeOffsetMs = 120000;
  auto server = devserver(options);

  int calls = 0;
  int64_t time = 0;
  std::thread::id thread;
  int64_t before = nowMs();
  PhpWeb::Post(owner, server->baseUrl() + "/timer", {},
               [&](const vm::HttpResponse& request, nlohmann::json& data) {
                 ++calls;
                 thread = std::this_thread::get_id();
                 EXPECT_EQ(request.status, 200);
                 time = data["time"].get<int64_t>();
               });
  // Post only starts the request. The callback cannot have run yet, even if the server has already
  // answered.
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(framesUntil([&] { return calls > 0; }));
  // Another 100 ms of frames gives a wrongly repeated callback time to show before the count is
  // checked.
  framesFor(100);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(thread, std::this_thread::get_id());
  // The server read its clock between `before` and now, and both ends are shifted by the same
  // offset. With before = 1000 and a present time of 1050, the reply must lie between 121000 and
  // 121050.
  EXPECT_GE(time, before + 120000);
  EXPECT_LE(time, nowMs() + 120000);
  EXPECT_EQ(server->requestCount(), 1);
}

TEST_F(PhpWebFlowTest, ReportUploadSendsTheFileSectionAndReadsErrCode) {
  auto server = devserver();
  // Starts at -1 because 0 is the success code the server sends; a start at 0 would pass without
  // any callback.
  int errCode = -1;
  PhpWeb::FormSections form = {
      vm::FormPart::file("file", "an error\nat somewhere\n", "error_log.txt")};
  PhpWeb::Post(
      owner, server->baseUrl() + vm::DevServer::kUploadPath, form,
      [&](const vm::HttpResponse&, nlohmann::json& data) { errCode = data["errCode"].get<int>(); });
  ASSERT_TRUE(framesUntil([&] { return errCode != -1; }));
  EXPECT_EQ(errCode, 0);
  // The upload is checked at its destination too: one stored file, under the name given in the
  // form section and with the same bytes.
  ASSERT_EQ(server->storedFiles().size(), 1u);
  EXPECT_EQ(fs::path(server->storedFiles()[0]).filename(), "error_log.txt");
  EXPECT_EQ(httptest::readFile(server->storedFiles()[0]), "an error\nat somewhere\n");
}

TEST_F(PhpWebFlowTest, UnreachableHostCallsBackWithTheEmptyJsonValue) {
  LogCapture log;
  int calls = 0;
  bool wasNull = false, transportError = false;
  PhpWeb::Post(owner, unreachable(), {},
               [&](const vm::HttpResponse& request, nlohmann::json& data) {
                 ++calls;
                 // Has to be read before the lookup below: indexing a null JSON value with a
                 // string key turns it into an object, so is_null() would then be false.
                 wasNull = data.is_null();
                 transportError = request.transportError();
                 // What the time handler does: the lookup fails, which ends this callback.
                 data["time"].get<int64_t>();
               });
  ASSERT_TRUE(framesUntil([&] { return calls > 0; }));
  frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(wasNull);
  EXPECT_TRUE(transportError);
  // The exception thrown inside the callback is caught and logged once. It does not escape into
  // the frame loop, and the callback is not run again for it.
  EXPECT_EQ(log.count(vm::LogKind::Exception, "type must be number"), 1);
}

TEST_F(PhpWebFlowTest, ErrorStatusWithAJsonBodyStillCallsBack) {
  vm::DevServerOptions options;
  options.status = 500;
  auto server = devserver(options);
  // An optional tells "not called yet" apart from any status the callback might report.
  std::optional<int> status;
  nlohmann::json seen;
  PhpWeb::Post(owner, server->baseUrl() + "/timer", {},
               [&](const vm::HttpResponse& request, nlohmann::json& data) {
                 status = request.status;
                 // Copies the value, since the reference belongs to the callback and `seen` is
                 // read after it has returned.
                 seen = data;
               });
  ASSERT_TRUE(framesUntil([&] { return status.has_value(); }));
  EXPECT_EQ(*status, 500);
  EXPECT_TRUE(seen.is_object());
  // The body was parsed even though the status is 500, so a handler cannot take the presence of
  // JSON as a sign of success and has to look for its key.
  EXPECT_FALSE(seen.contains("time"));
}

TEST_F(PhpWebFlowTest, NonJsonReplyIsLoggedAndNeverCallsBack) {
  vm::DevServerOptions options;
  options.nonJson = true;
  auto server = devserver(options);
  LogCapture log;
  int calls = 0;
  PhpWeb::Post(owner, server->baseUrl() + "/timer", {},
               [&](const vm::HttpResponse&, nlohmann::json&) { ++calls; });
  // There is no callback to wait for, so the end is recognised from both sides: the server has
  // counted the request and the client has nothing pending.
  ASSERT_TRUE(framesUntil([&] { return server->requestCount() == 1 && vm::Http::pending() == 0; }));
  frames(3);
  EXPECT_EQ(calls, 0);
  auto entries = log.entries();
  auto it = std::find_if(entries.begin(), entries.end(),
                         [](auto& e) { return e.text.find("is not JSON") != std::string::npos; });
  ASSERT_NE(it, entries.end());
  // Compares by the order of the log kinds, so an entry of a kind ranked above Error is accepted
  // as well.
  EXPECT_GE(it->kind, vm::LogKind::Error);
}

// The 64 MB read before the limit stopped the transfer used to be parsed here, on the main
// thread, and then logged as not JSON instead of calling back.
TEST_F(PhpWebFlowTest, AReplyPastTheSizeLimitCallsBackWithTheEmptyValueAndTheReason) {
  TestServer& s = server();
  // Copied into the handler: the server's thread may still be writing after the test's end.
  s.server.Post("/timer", [chunk = std::string(64u << 10, ' ')](const httplib::Request&,
                                                                httplib::Response& res) {
    res.set_chunked_content_provider("application/json",
                                     [chunk](size_t offset, httplib::DataSink& sink) {
                                       // The first write is the 11 bytes that open a JSON object;
                                       // each later write adds 64 KB of spaces. The provider never
                                       // reports an end, so only the client's limit can stop the
                                       // transfer, after about 1024 chunks for 64 MB.
                                       if (offset == 0) return sink.write("{\"time\": 1,", 11);
                                       return sink.write(chunk.data(), chunk.size());
                                     });
  });
  s.start();
  LogCapture log;
  int calls = 0;
  bool wasNull = false;
  std::string error;
  // The test server refuses an empty multipart body, so one section goes along.
  PhpWeb::Post(owner, s.url("/timer"), {vm::FormPart::text("ask", "time")},
               [&](const vm::HttpResponse& request, nlohmann::json& data) {
                 ++calls;
                 wasNull = data.is_null();
                 error = request.error;
               });
  ASSERT_TRUE(framesUntil([&] { return calls > 0; }, 20000, 1));
  frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(wasNull);
  // rfind with position 0 can match only at the start, so this asks whether the error begins with
  // the text and lets more follow it.
  EXPECT_EQ(error.rfind("reply larger than 64 MB", 0), 0u) << error;
  // The cut-off body must not have gone through the parser, which would have logged it as not
  // JSON.
  EXPECT_EQ(log.count(vm::LogKind::Error, "not JSON"), 0);
}

TEST_F(PhpWebFlowTest, ThrowingCallbackEndsOnlyItsOwnRoutine) {
  auto server = devserver();
  LogCapture log;
  int good = 0;
  // Two requests of the same owner overlap. The first handler throws, and the second must still be
  // called exactly once, which shows that the exception ends one routine and leaves the owner's
  // others running.
  PhpWeb::Post(
      owner, server->baseUrl() + "/timer", {},
      [](const vm::HttpResponse&, nlohmann::json&) { throw std::runtime_error("handler failed"); });
  PhpWeb::Post(owner, server->baseUrl() + "/timer", {},
               [&](const vm::HttpResponse&, nlohmann::json&) { ++good; });
  // The two replies may come in either order: wait for both.
  ASSERT_TRUE(framesUntil([&] { return good > 0 && vm::Http::pending() == 0; }));
  frames(3);
  EXPECT_EQ(good, 1);
  EXPECT_EQ(log.count(vm::LogKind::Exception, "handler failed"), 1);
}

TEST_F(PhpWebFlowTest, OwnerDestroyedOrDeactivatedInFlightSuppressesTheCallback) {
  vm::DevServerOptions options;
  // The reply is held back for 300 ms so that the owner can be removed while the request is still
  // under way.
  options.delayMs = 300;
  auto server = devserver(options);
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    auto node = vm::Node::create("Requester");
    node->setParent(vm::Engine::instance().root());
    auto* requester = node->addComponent<vm::Component>();
    int calls = 0;
    PhpWeb::Post(requester, server->baseUrl() + "/timer", {},
                 [&](const vm::HttpResponse&, nlohmann::json&) { ++calls; });
    frames(2);
    // Makes sure the request is really in flight; otherwise the case would pass without having
    // tested the cancellation.
    EXPECT_EQ(vm::Http::pending(), 1);
    if (destroy)
      vm::Node::destroy(node.get());
    else
      node->setActive(false);
    // Drops the test's own reference, so that it does not keep the requester's node alive.
    node.reset();
    // The routine ended with its owner, and with it the request.
    ASSERT_TRUE(settle(10));
    // Waits longer than the server's 300 ms delay, so a reply that was still delivered would be
    // counted here.
    framesFor(500);
    EXPECT_EQ(calls, 0);
  }
  // The owner of the fixture still gets its replies.
  int calls = 0;
  // The cancelled requests must leave the shared HTTP machinery usable for other owners.
  PhpWeb::Post(owner, server->baseUrl() + "/timer", {},
               [&](const vm::HttpResponse&, nlohmann::json&) { ++calls; });
  ASSERT_TRUE(framesUntil([&] { return calls > 0; }));
}

TEST_F(PhpWebFlowTest, InactiveOwnerSendsNothing) {
  auto server = devserver();
  LogCapture log;
  owner->node()->setActive(false);
  int calls = 0;
  PhpWeb::Post(owner, server->baseUrl() + "/timer", {},
               [&](const vm::HttpResponse&, nlohmann::json&) { ++calls; });
  // A missing owner is refused in the same way as an inactive one: an error is logged and nothing
  // is sent.
  PhpWeb::Post(nullptr, server->baseUrl() + "/timer", {}, nullptr);
  framesFor(200);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(server->requestCount(), 0);
  // One error for each of the two refused calls.
  EXPECT_EQ(log.count(vm::LogKind::Error, "PhpWeb.Post"), 2);
}

TEST_F(PhpWebFlowTest, RoutineFormSendsOnlyOnceStarted) {
  auto server = devserver();
  int calls = 0;
  // _Post only builds the routine. The request goes out when a component starts it, which the 150
  // ms of frames with no request at the server confirm.
  PhpWeb::Routine routine =
      PhpWeb::_Post(owner, server->baseUrl() + "/timer", {},
                    [&](const vm::HttpResponse&, nlohmann::json&) { ++calls; });
  framesFor(150);
  EXPECT_EQ(server->requestCount(), 0);
  owner->startRoutine(routine);
  ASSERT_TRUE(framesUntil([&] { return calls > 0; }));
  EXPECT_EQ(server->requestCount(), 1);

  // Built for an owner that is gone by the time the routine starts: nothing goes out.
  auto node = vm::Node::create("ShortLived");
  node->setParent(vm::Engine::instance().root());
  PhpWeb::Routine orphan =
      PhpWeb::_Post(node->addComponent<vm::Component>(), server->baseUrl() + "/timer", {},
                    [&](const vm::HttpResponse&, nlohmann::json&) { ++calls; });
  vm::Node::destroy(node.get());
  node.reset();
  frames(1);
  // The routine is started on the fixture's living owner, so it cannot rely on its runner: it has
  // to notice by itself that the component it was built for is gone.
  owner->startRoutine(orphan);
  framesFor(200);
  // Both counts are still 1 from the first half, so the orphan added neither a request nor a
  // callback.
  EXPECT_EQ(server->requestCount(), 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(PhpWebFlowTest, AbsentCallbackStillSendsAndIgnoresTheBody) {
  vm::DevServerOptions options;
  // With a callback this body would be logged as not JSON. Without one it is not parsed, so the
  // reply passes quietly.
  options.nonJson = true;
  auto server = devserver(options);
  LogCapture log;
  PhpWeb::Post(owner, server->baseUrl() + "/timer", {}, nullptr);
  ASSERT_TRUE(framesUntil([&] { return server->requestCount() == 1 && vm::Http::pending() == 0; }));
  frames(3);
  EXPECT_EQ(log.count(vm::LogKind::Exception), 0);  // nothing parsed, so nothing to fail
}

// --- the other operations ---

class PhpWebDownloadTest : public PhpWebFlowTest {
 protected:
  // Registers all routes before the server starts, so that no request can meet a half-filled route
  // table.
  void SetUp() override {
    PhpWebFlowTest::SetUp();
    // Returns a handler with its own copy of the body, because it runs after SetUp has returned.
    // The content type is kept as a bare pointer, so it must be a string literal.
    auto serve = [](std::string body, const char* type) {
      return [body, type](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, type);
      };
    };
    s.server.Get("/page", serve("page text", "text/plain"));
    s.server.Get("/img.png", serve(kPng, "image/png"));
    s.server.Get("/img.svg",
                 serve("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                       "width=\"20\" height=\"10\"/>",
                       "image/svg+xml"));
    s.server.Get("/sound.wav", serve(kWavHead, "audio/wav"));
    s.server.Get("/bundle",
                 serve(R"({"prefab/x": {"name": "X"}, "config/y": [1, 2]})", "application/json"));
    s.server.Get("/missing",
                 [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    s.server.Put("/put", [this](const httplib::Request& req, httplib::Response& res) {
      // The handler runs on the server's thread while the test reads these fields on the main
      // thread; both sides take the mutex.
      std::lock_guard lock(m);
      putBody = req.body;
      putHasType = req.has_header("Content-Type");
      res.status = 200;
    });
    s.server.Put("/put-fails",
                 [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    s.start();
  }
  TestServer s;
  std::mutex m;
  std::string putBody;
  // Starts as true so that the later check for false can succeed only if the PUT handler has run
  // and found no Content-Type.
  bool putHasType = true;
};

// Unlike GetAudioClip, these two call back for a failed request as well, so the caller has to look
// at the response: the missing page arrives as a 404 with failed() true.
TEST_F(PhpWebDownloadTest, GetAndDownloadFileCallBackAlsoOnFailure) {
  std::optional<vm::HttpResponse> page, missing, file;
  PhpWeb::Get(owner, s.url("/page"), [&](const vm::HttpResponse& r) { page = r; });
  PhpWeb::Get(owner, s.url("/missing"), [&](const vm::HttpResponse& r) { missing = r; });
  PhpWeb::DownloadFile(owner, s.url("/page"), data.file("page.txt"),
                       [&](const vm::HttpResponse& r) { file = r; });
  ASSERT_TRUE(framesUntil([&] { return page && missing && file; }));
  EXPECT_EQ(page->body, "page text");
  EXPECT_EQ(missing->status, 404);
  EXPECT_TRUE(missing->failed());
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(httptest::readFile(data.file("page.txt")), "page text");
}

TEST_F(PhpWebDownloadTest, GetTextureGivesASpriteOrAnAbsentOne) {
  struct Case {
    std::string path;
    bool valid;
    vm::Vec2 size;
  };
  // Two real images with their expected sizes, a text page that is no image, and a 404. The last
  // two must still call back, with an invalid sprite.
  const Case cases[] = {{"/img.png", true, {1, 1}},
                        {"/img.svg", true, {20, 10}},
                        {"/page", false, {}},
                        {"/missing", false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The optional shows whether the callback ran, and the sprite's valid() whether there was an
    // image. Declaring it inside the loop clears the previous case's answer.
    std::optional<vm::Sprite> texture;
    PhpWeb::GetTexture(owner, s.url(c.path), [&](vm::Sprite t) { texture = t; });
    ASSERT_TRUE(framesUntil([&] { return texture.has_value(); }));
    EXPECT_EQ(texture->valid(), c.valid);
    if (c.valid) {
      EXPECT_EQ(texture->nativeSize().x, c.size.x);
      EXPECT_EQ(texture->nativeSize().y, c.size.y);
    }
  }
  PhpWeb::GetTexture(owner, unreachable("/img.png"), nullptr);  // no callback: nothing to call
  ASSERT_TRUE(settle());
}

TEST_F(PhpWebDownloadTest, GetAudioClipCallsBackOnlyWithASoundOfTheRequestedType) {
  std::vector<std::string> clips;
  auto collect = [&](const std::string& file) { clips.push_back(file); };
  // Four requests, of which one may produce a clip: the WAV asked for as WAV. The same bytes asked
  // for as OGG, the 404 and the unreachable host call nothing.
  PhpWeb::GetAudioClip(owner, s.url("/sound.wav"), collect, PhpWeb::AudioType::WAV);
  PhpWeb::GetAudioClip(owner, s.url("/sound.wav"), collect, PhpWeb::AudioType::OGGVORBIS);
  PhpWeb::GetAudioClip(owner, s.url("/missing"), collect, PhpWeb::AudioType::WAV);
  PhpWeb::GetAudioClip(owner, unreachable("/sound.wav"), collect, PhpWeb::AudioType::WAV);
  // Three of the requests end silently, so the test waits for all of them to finish instead of
  // counting callbacks.
  ASSERT_TRUE(settle());
  framesFor(100);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(fs::path(clips[0]).extension(), ".wav");
  // The callback receives a file path rather than sound data, and the file holds the reply's bytes
  // unchanged.
  EXPECT_EQ(httptest::readFile(clips[0]), kWavHead);
}

TEST_F(PhpWebDownloadTest, GetAssetBundleLoadsResourcesByPathOrGivesNull) {
  // Two levels of absence: an empty optional means the callback has not run, while a null pointer
  // inside it means the reply gave no bundle.
  std::optional<std::shared_ptr<PhpWeb::AssetBundle>> bundle, notBundle, missing;
  PhpWeb::GetAssetBundle(owner, s.url("/bundle"), [&](auto b) { bundle = b; });
  PhpWeb::GetAssetBundle(owner, s.url("/page"), [&](auto b) { notBundle = b; });
  PhpWeb::GetAssetBundle(owner, s.url("/missing"), [&](auto b) { missing = b; });
  ASSERT_TRUE(framesUntil([&] { return bundle && notBundle && missing; }));
  ASSERT_TRUE(*bundle);
  ASSERT_NE((*bundle)->load("prefab/x"), nullptr);
  EXPECT_EQ((*(*bundle)->load("prefab/x"))["name"], "X");
  // An unknown path gives a null pointer, so callers must test the result of load before using it.
  EXPECT_EQ((*bundle)->load("nothing/here"), nullptr);
  EXPECT_FALSE(*notBundle);
  EXPECT_FALSE(*missing);
}

TEST_F(PhpWebDownloadTest, UploadByPutReportsWhetherTheTransferWentThrough) {
  std::optional<bool> ok, serverError, unreachableHost;
  // The length of 9 is passed explicitly because the data contains a zero byte; built from the
  // literal alone, the string would end after "raw".
  PhpWeb::UploadByPut(owner, s.url("/put"), std::string("raw\0bytes", 9), [&](bool r) { ok = r; });
  PhpWeb::UploadByPut(owner, s.url("/put-fails"), "x", [&](bool r) { serverError = r; });
  PhpWeb::UploadByPut(owner, unreachable("/put"), "x", [&](bool r) { unreachableHost = r; });
  ASSERT_TRUE(framesUntil([&] { return ok && serverError && unreachableHost; }));
  EXPECT_TRUE(*ok);
  // A 500 is a complete HTTP reply, yet it is reported as false just like a host that cannot be
  // reached. The callback's bool does not tell the two apart.
  EXPECT_FALSE(*serverError);
  EXPECT_FALSE(*unreachableHost);
  std::lock_guard lock(m);
  EXPECT_EQ(putBody, std::string("raw\0bytes", 9));
  EXPECT_FALSE(putHasType);
}

TEST(PhpWebInstanceTest, InstanceIsOneObject) {
  EXPECT_EQ(&PhpWeb::Instance(), &PhpWeb::Instance());
}

}  // namespace
