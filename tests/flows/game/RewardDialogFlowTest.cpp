// The reward dialogs in the real game, opened from scripts as no screen opens them: signing in
// is saved in the game file, and a doubled gold gain is paid through the real reward video.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "core/AESTool.h"
#include "core/GameManager.h"
#include "flows/game/GameFlow.h"
#include "services/ADTool.h"
#include "support/GameBoot.h"

namespace {

using gameflow::play;

/// The base record of the game file, deciphered the way a reader without the game's code
/// would: Base64, AES, the outer JSON, then the JSON text under "base_key".
nlohmann::json baseRecord(const std::string& dataDir) {
  std::ifstream in(dataDir + "/gamejm.json");
  std::string line;
  std::getline(in, line);
  std::optional<std::string> middle = AESTool::RST_AesDecrypt_Base64(line);
  if (!middle) return nullptr;
  nlohmann::json outer = nlohmann::json::parse(*middle);
  return nlohmann::json::parse(outer.at("base_key").get<std::string>());
}

/// The first fenced block of docs/script.md after `heading`.
std::string docBlock(const std::string& heading) {
  namespace fs = std::filesystem;
  std::ifstream in(fs::path(VELMORA_TEST_FIXTURES).parent_path().parent_path() / "docs" /
                   "script.md");
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  size_t at = doc.find(heading);
  size_t open = at == std::string::npos ? at : doc.find("```\n", at);
  size_t close = open == std::string::npos ? open : doc.find("```", open + 4);
  if (close == std::string::npos) return {};
  return doc.substr(open + 4, close - open - 4);
}

class RewardDialogFlow : public ::testing::Test {
 protected:
  GameManager& gm() { return GameManager::Instance(); }
  /// Frames until `done`; the provider's thread runs on the wall clock.
  bool until(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      game.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  vmtest::GameBoot game;
};

TEST_F(RewardDialogFlow, ASignInFromAScriptIsInTheGameFileAfterARestart) {
  gameflow::seed(game, [](GameManager& gm) { gm.linquDay = 6; });
  ASSERT_TRUE(game.start(1));
  play(game,
       "tap @btn_start\nwait 0.5\n"
       "dialog EverydayDialog\nwait 0.4\n"
       "expect text path:/Canvas/Main/GameTop/EverydayDialog/Panel/box/days/item7/day \"第7天\"\n"
       "expect active path:/Canvas/Main/GameTop/EverydayDialog/Panel/box/days/item6/gou\n"
       "tap @btn_qiandao\nframes 2\n"
       "expect dump /game/gold 1680750\n"
       "expect dump /game/linquDay 7\n"
       "expect dump /dialogs/EverydayDialog/shown false\n");
  int32_t day = gm().linquTime;
  EXPECT_NE(day, 0);

  ASSERT_TRUE(game.restart(1));
  nlohmann::json base = baseRecord(game.dataDir());
  ASSERT_TRUE(base.is_object());
  EXPECT_EQ(base["gold"], 1680750);
  EXPECT_EQ(base["linquDay"], 7);
  EXPECT_EQ(base["linquTime"], day);
  EXPECT_EQ(gm().gold, 1680750);
  // The next opening shows the following week.
  play(game,
       "tap @btn_start\nwait 0.5\ndialog EverydayDialog\nwait 0.4\n"
       "expect text path:/Canvas/Main/GameTop/EverydayDialog/Panel/box/days/item1/day \"第8天\"\n"
       "expect inactive path:/Canvas/Main/GameTop/EverydayDialog/Panel/box/days/item1/gou\n");
}

TEST_F(RewardDialogFlow, DoublingAGoldGainPaysThroughAWatchedVideo) {
  gameflow::seed(game, [](GameManager&) {});
  ASSERT_TRUE(game.start(1));
  play(game, "tap @btn_start\nwait 0.5\n");
  ASSERT_TRUE(until([] { return ADTool::rewardVideoAdLoadSuccess.load(); }));
  play(game, "dialog GoldgetDialog long=500 str=送你金币\nwait 0.4\ntap @btn_double\nwait 1\n");
  ASSERT_TRUE(until([this] { return game.script("expect active @btn_ad_close").ok; }));
  play(game, "tap @btn_ad_close");
  ASSERT_TRUE(until([this] { return gm().gold != 50; }));
  game.frames(2);
  // The level screen pays its own 25 on every verified video, whatever the reward name.
  EXPECT_EQ(gm().gold, 50 + 1000 + 25);
  EXPECT_EQ(gm().gkNum, 0);
  EXPECT_EQ(baseRecord(game.dataDir())["gold"], 1075);
  play(game, "expect dump /dialogs/GoldgetDialog/shown false\n");
}

TEST_F(RewardDialogFlow, TheDocumentedDialogExampleRunsAsWritten) {
  std::string example = docBlock("## Commands of the game");
  ASSERT_NE(example.find("dialog EverydayDialog"), std::string::npos) << "no example found";
  ASSERT_TRUE(game.start(0));
  vm::ScriptResult r = game.script(example);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(gm().gold, 650);
}

}  // namespace
