// The transfer worker without a thread, as the browser build runs it: every step of a
// transfer happens inside the frame's runDue, and nothing happens between frames.
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/src/http/HttpWorker.h"
#include "unit/http/HttpTestSupport.h"

namespace {

using httptest::TestServer;
using vm::HttpJob;
using vm::HttpWorker;
using vm::Worker;

TEST(HttpWorkerMainLoop, TransfersAdvanceOnlyInsideFramesAndDeliverReplies) {
  TestServer s;
  std::atomic<int> reached{0};
  s.server.Get("/a", [&](const httplib::Request&, httplib::Response& res) {
    ++reached;
    res.set_content("alpha", "text/plain");
  });
  s.server.Post("/b", [&](const httplib::Request& req, httplib::Response& res) {
    ++reached;
    res.status = 201;
    res.set_content(req.body, "text/plain");
  });
  s.start();

  HttpWorker worker(Worker::Mode::MainLoop);
  HttpJob get;
  get.id = 1;
  get.url = s.url("/a");
  HttpJob post;
  post.id = 2;
  post.method = vm::HttpMethod::Post;
  post.url = s.url("/b");
  post.payload = "bravo";
  worker.submit(get);
  worker.submit(post);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(reached.load(), 0) << "without frames nothing may be sent";

  std::vector<vm::HttpResponse> got;
  // Bounded in wall time only so that a broken worker fails instead of hanging.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (got.size() < 2 && std::chrono::steady_clock::now() < deadline) {
    Worker::runAllDue();
    for (auto& r : worker.takeFinished()) got.push_back(std::move(r));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(got.size(), 2u);
  std::sort(got.begin(), got.end(), [](auto& x, auto& y) { return x.id < y.id; });
  EXPECT_EQ(got[0].status, 200);
  EXPECT_EQ(got[0].body, "alpha");
  EXPECT_EQ(got[1].status, 201);
  EXPECT_EQ(got[1].body, "bravo");
}

}  // namespace
