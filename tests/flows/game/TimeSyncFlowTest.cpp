// The start-up time request of the real game against the devserver on a loopback port: the
// reply's offset reaches the game clock; without a server the game keeps the device clock.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "DevServer.h"
#include "app/MainView.h"
#include "core/TimeTool.h"
#include "support/GameBoot.h"
#include "unit/core/CoreTestEnv.h"

namespace {

/// Runs frames (in real time, for the HTTP worker) until `done` or about five seconds.
template <class F>
bool framesUntil(vmtest::GameBoot& game, F done) {
  for (int i = 0; i < 1000 && !done(); ++i) {
    game.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

TEST(TimeSyncFlow, TheDevserverOffsetReachesTheGameClock) {
  // In the server's zone the zone term is 0, so the learned offset is the server's alone.
  coretest::ScopedTz tz("CST-8");
  struct Case {
    int64_t offsetMs;
  };
  for (Case c : {Case{3600 * 1000}, Case{-90 * 1000}}) {
    vm::DevServerOptions options;
    options.port = 0;
    options.timeOffsetMs = c.offsetMs;
    vmtest::GameBoot game;
    options.storage = game.dataDir() + "/devserver";
    vm::DevServer server(options);
    ASSERT_TRUE(server.start()) << server.error();
    // The setting names the server with its port; the game adds the endpoint's path.
    game.options().settings = {{"time-server", server.baseUrl()}};
    ASSERT_TRUE(game.start(1));
    ASSERT_TRUE(framesUntil(game, [] { return TimeTool::s_DeltaTime.load() != 0; }))
        << "no time reply from " << server.baseUrl();
    EXPECT_NEAR(static_cast<double>(TimeTool::s_DeltaTime.load()), static_cast<double>(c.offsetMs),
                1500);
    EXPECT_EQ(server.requestCount(), 1) << "one time request per run";
    auto now = std::chrono::system_clock::now().time_since_epoch();
    int64_t device = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    EXPECT_NEAR(TimeTool::GetTimeStamp(), device + c.offsetMs / 1000, 2);
    game.shutdown();
  }
}

TEST(TimeSyncFlow, WithoutAServerOrWithABadReplyTheDeviceClockStays) {
  coretest::ScopedTz tz("CST-8");
  vm::DevServerOptions broken;
  broken.port = 0;
  broken.nonJson = true;
  vmtest::GameBoot game;
  broken.storage = game.dataDir() + "/devserver";
  vm::DevServer server(broken);
  ASSERT_TRUE(server.start()) << server.error();
  // No server at all is a notice (offline play is no fault to upload); a server that answers
  // nonsense is an error.
  for (bool reachable : {false, true}) {
    std::string address = reachable ? server.baseUrl() : "http://127.0.0.1:9";
    coretest::LogCapture notices(vm::LogKind::Log);
    coretest::LogCapture errors(vm::LogKind::Error);
    game.options().settings = {{"time-server", address}};
    ASSERT_TRUE(game.start(1));
    framesUntil(game, [&] {
      return notices.contains("time server not reached") || !errors.entries.empty();
    });
    game.frames(2);
    if (reachable) {
      EXPECT_FALSE(errors.entries.empty()) << "the bad reply is an error";
    } else {
      EXPECT_TRUE(notices.contains("time server not reached")) << address;
      EXPECT_TRUE(errors.entries.empty()) << errors.entries.front();
      std::ifstream file(game.dataDir() + "/error_log.txt");
      std::string text((std::istreambuf_iterator<char>(file)), {});
      EXPECT_EQ(text.find("time"), std::string::npos) << text;
    }
    EXPECT_EQ(TimeTool::s_DeltaTime.load(), 0);
    game.frames(5);
    EXPECT_TRUE(game.running());
    game.shutdown();
  }
}

// Replies a hostile or broken time server may send: none may crash the game, none may reach
// the log whole, and the game keeps the device clock.
TEST(TimeSyncFlow, HostileRepliesAreRefusedBrieflyAndTheDeviceClockStays) {
  coretest::ScopedTz tz("CST-8");
  struct Case {
    const char* name;
    std::string body;
  };
  const Case cases[] = {
      {"DeepArrays", std::string(100000, '[') + std::string(100000, ']')},
      {"DeepInsideAnObject", "{\"time\":" + std::string(5000, '[') + std::string(5000, ']') + "}"},
      {"HugeDouble", R"({"time":1e300})"},
      {"MostNegative", R"({"time":-9223372036854775808})"},
      {"PastTheYear2038", R"({"time":4102444800000})"},
      {"Unsigned", R"({"time":18446744073709551615})"},
      {"LongString", "{\"time\":\"" + std::string(200000, 'x') + "\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    httplib::Server server;
    server.Post("/timer", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(c.body, "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });
    // Bound is not yet listening: a request before that is refused, which is no bad reply.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
      coretest::LogCapture log(vm::LogKind::Error);
      vmtest::GameBoot game;
      game.options().settings = {{"time-server", "http://127.0.0.1:" + std::to_string(port)}};
      ASSERT_TRUE(game.start(1));
      framesUntil(game, [&] { return !log.entries.empty(); });
      ASSERT_FALSE(log.entries.empty()) << "the refused reply is logged";
      for (const std::string& line : log.entries) EXPECT_LT(line.size(), 600u) << line;
      EXPECT_EQ(TimeTool::s_DeltaTime.load(), 0);
      game.frames(5);
      EXPECT_TRUE(game.running());
      game.shutdown();
    }
    server.stop();
    serving.join();
  }
}

}  // namespace
