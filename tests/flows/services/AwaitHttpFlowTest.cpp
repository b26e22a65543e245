// A headless script waits for the servers with `await-http S`: headless frames run far faster
// than the wall clock, so without it a script ends before a reply arrives (an error log is then
// never confirmed and stays on disk).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DevServer.h"
#include "core/GameManager.h"
#include "support/GameBoot.h"
#include "velmora/Http.h"
#include "velmora/Log.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class AwaitHttpFlow : public testing::Test {
 protected:
  // A report server of this test's own, storing under the game's data folder.
  void serve(int delayMs = 0) {
    vm::DevServerOptions options;
    options.port = 0;
    options.delayMs = delayMs;
    options.storage = game.dataDir() + "/reports";
    server = std::make_unique<vm::DevServer>(options);
    ASSERT_TRUE(server->start()) << server->error();
    game.options().settings["report-server"] = server->baseUrl();
  }
  void TearDown() override {
    game.shutdown();
    server.reset();
  }
  vmtest::GameBoot game;
  std::unique_ptr<vm::DevServer> server;
};

TEST_F(AwaitHttpFlow, TheErrorLogIsUploadedConfirmedAndDeletedBeforeTheScriptEnds) {
  serve();
  ASSERT_TRUE(game.start());
  GameManager::Instance().privacyAgree = 1;  // error reports are kept once the player agreed
  game.frames(1);
  vm::Log::error("the flow's own error line");  // appended to error_log.txt and sent
  fs::path log = fs::path(game.dataDir()) / "error_log.txt";
  ASSERT_TRUE(fs::exists(log));
  ASSERT_GT(vm::Http::pending(), 0);

  vm::ScriptResult r = game.script("await-http 60\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(vm::Http::pending(), 0);
  EXPECT_FALSE(fs::exists(log)) << "the confirmed log is deleted";
  bool uploaded = false;
  for (const std::string& file : server->storedFiles())
    uploaded = uploaded || readFile(file).find("the flow's own error line") != std::string::npos;
  EXPECT_TRUE(uploaded) << "the report server holds the line";
}

TEST_F(AwaitHttpFlow, NothingInFlightRunsNoFrame) {
  serve();
  ASSERT_TRUE(game.start());
  game.script("await-http 60\n");  // the start-up's own requests
  vm::ScriptResult r = game.script("await-http 60\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.frames, 0);
}

TEST_F(AwaitHttpFlow, AServerSlowerThanTheLimitFailsTheLine) {
  serve(/*delayMs=*/60000);  // stopping the server ends the wait at teardown
  ASSERT_TRUE(game.start());
  GameManager::Instance().privacyAgree = 1;  // error reports are kept once the player agreed
  game.frames(1);
  vm::Log::error("an error the slow server sits on");
  vm::ScriptResult r = game.script("frames 1\nawait-http 0.2\nframes 1\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 2);
  EXPECT_NE(r.message.find("still in flight after 0.2 s"), std::string::npos) << r.message;
  EXPECT_TRUE(fs::exists(fs::path(game.dataDir()) / "error_log.txt")) << "nothing confirmed it";
}

}  // namespace
