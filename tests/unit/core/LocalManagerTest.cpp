#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/AESTool.h"
#include "core/GameManager.h"
#include "core/LocalManager.h"
#include "unit/core/CoreTestEnv.h"
#include "velmora/Crypto.h"
#include "velmora/Settings.h"

namespace {

using coretest::CoreTest;
using coretest::readFile;
using coretest::writeFile;

const char* kFreshBase =
    R"({"privacyAgree":0,"linquDay":0,"linquTime":0,"yinyue":1,"yinxiao":1,"gold":50,"ydIndex":0,)"
    R"("gkTime":0,"gkBei":"1","gkIndex":-1,"gkNum":0,"curGk":1,"maxSuccGK":0})";

std::string encipher(const std::string& text, const std::string& key = coretest::kSaveKey) {
  std::string saved = vm::Settings::instance().get("save-key");
  vm::Settings::instance().set("save-key", key);
  std::string out = AESTool::RST_AesEncrypt_Base64(text).value_or("");
  vm::Settings::instance().set("save-key", saved);
  return out;
}

std::string decipherFile(const std::string& path) {
  return AESTool::RST_AesDecrypt_Base64(readFile(path)).value_or("");
}

/// The middle JSON of a game file holding `base` and `list` as JSON-in-JSON strings.
std::string middle(const std::string& base, const std::string& list) {
  nlohmann::ordered_json j;
  j["base_key"] = base;
  j["gk_key"] = list;
  return j.dump();
}

class LocalManagerTest : public CoreTest {
 protected:
  GameManager& gm() { return GameManager::Instance(); }
  LocalManager& store() { return GameManager::Instance().localManager; }
  /// The start-up restore sequence on a fresh game state.
  void restart() {
    GameManager::ResetForTests();
    store().ReadData();
    store().parseBaseData();
    store().parseStateData();
    store().parseTimeData();
  }
  void saveAll() {
    store().saveStateData();
    store().saveBaseData();
    ASSERT_TRUE(store().saveData());
  }
};

TEST_F(LocalManagerTest, FilesLiveInTheDataDirectory) {
  EXPECT_EQ(store().GAMEJM_PATH, dataDir + "/gamejm.json");
  EXPECT_EQ(store().GAMEJM_TIME_PATH, dataDir + "/timejm.json");
}

TEST_F(LocalManagerTest, GameFileIsBase64OfTheCipheredJsonInJson) {
  gm().addGold(7);
  saveAll();
  std::string raw = readFile(gamePath());
  EXPECT_EQ(raw.find('\n'), std::string::npos);
  std::string base = std::string(kFreshBase)
                         .replace(std::string(kFreshBase).find("\"gold\":50"), 9, "\"gold\":57");
  EXPECT_EQ(decipherFile(gamePath()), middle(base, "[]"));
  // Owner-only: the file is the player's private data.
  struct stat st {};
  ASSERT_EQ(stat(gamePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LocalManagerTest, SkippedLevelsSurviveARestartOnce) {
  gm().gkStateAry = {3, 7};
  saveAll();
  EXPECT_EQ(nlohmann::json::parse(decipherFile(gamePath()))["gk_key"], "[3,7]");
  restart();
  EXPECT_EQ(gm().gkStateAry, (std::vector<int32_t>{3, 7}));
  // Removing one before the snapshot drops it from the next save.
  gm().gkStateAry = {7};
  saveAll();
  restart();
  EXPECT_EQ(gm().gkStateAry, std::vector<int32_t>{7});
}

TEST_F(LocalManagerTest, RestoresEveryBaseFieldIncludingGkBeiFromText) {
  gm().gkBei = 2.25f;
  gm().curGk = 9;
  gm().maxSuccGK = 8;
  gm().yinyue = 0;
  gm().privacyAgree = 1;
  saveAll();
  EXPECT_NE(decipherFile(gamePath()).find(R"(\"gkBei\":\"2.25\")"), std::string::npos);
  restart();
  EXPECT_FLOAT_EQ(gm().gkBei, 2.25f);
  EXPECT_EQ(gm().curGk, 9);
  EXPECT_EQ(gm().maxSuccGK, 8);
  EXPECT_EQ(gm().yinyue, 0);
  EXPECT_EQ(gm().privacyAgree, 1);
  EXPECT_EQ(gm().tlNum, gm().tlMax);  // the time file is never read back
}

TEST_F(LocalManagerTest, OtherMembersSurviveRewritesInTheirOrder) {
  nlohmann::ordered_json j;
  j["extra"] = "kept";
  j["gk_key"] = "[4]";
  writeFile(gamePath(), encipher(j.dump()));
  restart();
  EXPECT_EQ(gm().gkStateAry, std::vector<int32_t>{4});
  EXPECT_EQ(gm().gold, 50);  // no base_key: initial values
  saveAll();
  auto back = nlohmann::ordered_json::parse(decipherFile(gamePath()));
  std::vector<std::string> keys;
  for (auto& [k, v] : back.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"extra", "gk_key", "base_key"}));
  EXPECT_EQ(back["extra"], "kept");
}

TEST_F(LocalManagerTest, TimeFileHoldsTheTimeRecordOrNothing) {
  ASSERT_TRUE(store().writeTimeData());
  EXPECT_EQ(readFile(timePath()), "");
  gm().heartTime = 1700000000;
  gm().tlNum = 10;
  store().saveTimeData();
  ASSERT_TRUE(store().writeTimeData());
  EXPECT_EQ(decipherFile(timePath()), R"({"heartTime":1700000000,"tlNum":10,"tlTimeCount":0})");
}

TEST_F(LocalManagerTest, WritesLeaveNoTemporaryFilesAndFailuresKeepTheOldFile) {
  for (int i = 0; i < 3; ++i) {
    gm().addGold(1);
    saveAll();
  }
  EXPECT_EQ(coretest::listDir(dataDir), std::vector<std::string>{"gamejm.json"});

  coretest::LogCapture logs(vm::LogKind::Error);
  // A directory in the file's place cannot be replaced by a rename.
  std::string blocked = dataDir + "/blocked";
  std::filesystem::create_directories(blocked + "/inside");
  EXPECT_FALSE(LocalManager::writeFileAtomically(blocked, "data"));
  EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
  EXPECT_FALSE(LocalManager::writeFileAtomically(dataDir + "/no/such/dir/file", "data"));
  EXPECT_EQ(coretest::listDir(dataDir), (std::vector<std::string>{"blocked", "gamejm.json"}));
  EXPECT_TRUE(logs.contains("blocked"));
}

TEST_F(LocalManagerTest, AnEmptySaveKeyNeverBlanksTheGameFile) {
  saveAll();
  std::string before = readFile(gamePath());
  vm::Settings::instance().set("save-key", "");
  gm().addGold(1);
  store().saveBaseData();
  EXPECT_FALSE(store().saveData());
  EXPECT_EQ(readFile(gamePath()), before);
}

// ---- damaged game files ----

struct DamageCase {
  const char* name;
  std::string bytes;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::vector<DamageCase> damageCases() {
  std::string good = encipher(middle(kFreshBase, "[2]"));
  std::string cipher = vm::Crypto::base64Decode(good);
  std::string badPadding = cipher;
  badPadding[badPadding.size() - 17] ^= 0x7f;
  auto withBase = [](const std::string& base) { return encipher(middle(base, "[]")); };
  std::string fresh = kFreshBase;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = fresh;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  return {
      {"Empty", ""},
      {"NotBase64", "this is not base64!"},
      {"Base64OfNothingUseful", "AAAA"},
      {"WrongKey", encipher(middle(kFreshBase, "[]"), "another16charkey")},
      {"BadPadding", vm::Crypto::base64Encode(badPadding)},
      {"Truncated", vm::Crypto::base64Encode(cipher.substr(0, cipher.size() - 5))},
      {"NotJson", encipher("gold=50")},
      {"JsonArray", encipher(R"(["base_key"])")},
      {"MemberNotAString", encipher(R"({"base_key":{"gold":50},"gk_key":"[]"})")},
      {"BaseNotJson", withBase("{gold")},
      {"BaseNotAnObject", withBase("[1,2]")},
      {"BaseLacksAKey", withBase(replaced(",\"curGk\":1", ""))},
      {"BaseGoldIsText", withBase(replaced("\"gold\":50", "\"gold\":\"lots\""))},
      {"BaseGkBeiIsANumber", withBase(replaced("\"gkBei\":\"1\"", "\"gkBei\":1"))},
      {"BaseGkBeiNotAFloat", withBase(replaced("\"gkBei\":\"1\"", "\"gkBei\":\"one\""))},
      {"BaseCurGkOutOfRange", withBase(replaced("\"curGk\":1", "\"curGk\":4294967296"))},
      {"ListNotIntegers", encipher(middle(kFreshBase, "[1,\"x\"]"))},
      {"ListNotAnArray", encipher(middle(kFreshBase, "{}"))},
  };
}

class DamagedGameFile : public LocalManagerTest,
                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedGameFile, StartsANewGameKeepsTheFileAsideAndSavesAGoodOne) {
  const DamageCase& c = GetParam();
  writeFile(gamePath(), c.bytes);
  coretest::LogCapture logs(vm::LogKind::Warning);

  restart();
  EXPECT_EQ(gm().gold, 50);
  EXPECT_EQ(gm().curGk, 1);
  EXPECT_TRUE(gm().gkStateAry.empty());
  EXPECT_TRUE(store().saveDataMap.empty());
  EXPECT_FALSE(store().savebaseVo.has_value());
  EXPECT_TRUE(logs.contains("unreadable")) << c.name;

  auto names = coretest::listDir(dataDir);
  ASSERT_EQ(names.size(), 1u) << c.name;
  const std::string& aside = names[0];
  EXPECT_EQ(aside.rfind("gamejm.json.", 0), 0u) << aside;
  EXPECT_TRUE(aside.size() > 8 && aside.substr(aside.size() - 8) == ".corrupt") << aside;
  EXPECT_EQ(readFile(dataDir + "/" + aside), c.bytes);

  gm().addGold(7);
  saveAll();
  EXPECT_EQ(readFile(dataDir + "/" + aside), c.bytes);
  restart();
  EXPECT_EQ(gm().gold, 57);
  EXPECT_EQ(coretest::listDir(dataDir).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedGameFile, ::testing::ValuesIn(damageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalManagerTest, TwoBadFilesInOneSecondAreBothKept) {
  writeFile(gamePath(), "first");
  restart();
  writeFile(gamePath(), "second");
  restart();
  auto names = coretest::listDir(dataDir);
  ASSERT_EQ(names.size(), 2u);
  std::set<std::string> contents{readFile(dataDir + "/" + names[0]),
                                 readFile(dataDir + "/" + names[1])};
  EXPECT_EQ(contents, (std::set<std::string>{"first", "second"}));
}

}  // namespace
