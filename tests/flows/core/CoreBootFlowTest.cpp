// Boots the game core headless on a data directory, as the app does, and checks what it leaves
// on disk across restarts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/MainView.h"
#include "core/AESTool.h"
#include "core/ConfigManager.h"
#include "core/GameManager.h"
#include "support/EngineFixture.h"
#include "unit/core/CoreTestEnv.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"

namespace {

/// Runs a shell command and returns its standard output.
std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

/// Deciphers a save file with the standard command-line tools, independently of the game.
std::string decipherWithOpenssl(const std::string& path) {
  std::string key = coretest::hex(std::string(coretest::kSaveKey) + std::string(16, ' '));
  std::string iv = coretest::hex(coretest::kSaveKey);
  return run("base64 -d '" + path + "' | openssl enc -d -aes-256-cbc -K " + key + " -iv " + iv +
             " 2>&1");
}

class CoreBootFlow : public vmtest::EngineFixture, public coretest::CoreEnv {
 protected:
  void SetUp() override { setUpEnv(); }
  void TearDown() override {
    vmtest::EngineFixture::TearDown();
    tearDownEnv();
  }
  /// A new process: fresh singletons, a new engine and the scene's root node with MainView.
  void boot() {
    if (vm::Engine::instance().initialized()) vm::Engine::instance().shutdown();
    coretest::resetCore();
    startEngine(1080, 1920);
    auto node = vm::Node::create("MainView");
    node->addComponent<MainView>();
    node->setParent(vm::Engine::instance().root());
    frames(2);
  }
};

TEST_F(CoreBootFlow, StateSurvivesARestartAndTheFilesDecipherWithOpenssl) {
  boot();
  // A first run writes nothing before the player agreed to the privacy terms.
  EXPECT_TRUE(coretest::listDir(dataDir).empty());
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(gm.getGold(), 50);
  ConfigManager catalogue;  // read on its own: the boot loaded all of it
  ASSERT_TRUE(catalogue.initData());
  EXPECT_GT(catalogue.getGKTotalNum(), 0);
  EXPECT_EQ(gm.configManager.getGKTotalNum(), catalogue.getGKTotalNum());

  // A paid skip of level 1, saved the way every caller saves.
  ASSERT_TRUE(gm.reduceGold(gm.tiaoGold));
  gm.addGold(33);
  gm.gkStateAry.push_back(1);
  gm.maxSuccGK = 1;
  gm.curGk = 2;
  gm.privacyAgree = 1;
  gm.localManager.saveStateData();
  gm.localManager.saveBaseData();
  ASSERT_TRUE(gm.localManager.saveData());

  std::string middle = decipherWithOpenssl(gamePath());
  EXPECT_EQ(
      middle,
      R"({"base_key":"{\"privacyAgree\":1,\"linquDay\":0,\"linquTime\":0,\"yinyue\":1,\"yinxiao\":1,)"
      R"(\"gold\":33,\"ydIndex\":0,\"gkTime\":0,\"gkBei\":\"1\",\"gkIndex\":-1,\"gkNum\":0,\"curGk\":2,)"
      R"(\"maxSuccGK\":1}","gk_key":"[1]"})");

  boot();
  GameManager& again = GameManager::Instance();
  // With consent on record the start stamps the heartbeat into the time file.
  std::string timeJson = decipherWithOpenssl(timePath());
  auto time = nlohmann::json::parse(timeJson, nullptr, false);
  ASSERT_TRUE(time.is_object()) << timeJson;
  EXPECT_EQ(time["heartTime"], again.heartTime);
  EXPECT_EQ(time["tlNum"], 10);
  EXPECT_EQ(time["tlTimeCount"], 0);
  EXPECT_EQ(again.getGold(), 33);
  EXPECT_EQ(again.curGk, 2);
  EXPECT_EQ(again.maxSuccGK, 1);
  EXPECT_EQ(again.gkStateAry, std::vector<int32_t>{1});
  EXPECT_EQ(again.tlNum, 10);
  // Only the two save files: no temporary or corrupt leftovers.
  EXPECT_EQ(coretest::listDir(dataDir), (std::vector<std::string>{"gamejm.json", "timejm.json"}));
}

TEST_F(CoreBootFlow, ADamagedGameFileDoesNotStopStartUp) {
  coretest::writeFile(gamePath(), "garbage that is not a save");
  boot();
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(gm.getGold(), 50);
  EXPECT_FALSE(std::filesystem::exists(timePath())) << "a new game has no consent yet";
  gm.addGold(1);
  gm.localManager.saveBaseData();
  ASSERT_TRUE(gm.localManager.saveData());
  EXPECT_NE(decipherWithOpenssl(gamePath()).find(R"(\"gold\":51)"), std::string::npos);
  EXPECT_EQ(coretest::listDir(dataDir).size(), 2u);  // the game file and the kept damaged one
}

}  // namespace
