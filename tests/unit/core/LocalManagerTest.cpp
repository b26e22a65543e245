/*
 * Checks how the game's state travels to its enciphered file and back, and what happens when that
 * file is damaged, unreadable or cannot be written. A save first gathers the GameManager fields
 * into records held by its LocalManager, and saveData then writes those records out; a restart
 * resets GameManager, reads the file and parses the records back into the fields. The helpers
 * build and open files with the same cipher, so a test can plant exact contents. The save key in
 * the settings is shared by the store and these helpers, and CoreTest gives each test its own
 * folder and fresh singletons.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/AESTool.h"
#include "core/GameManager.h"
#include "core/LocalManager.h"
#include "core/SaveField.h"
#include "unit/core/CoreTestEnv.h"
#include "velmora/Crypto.h"
#include "velmora/Settings.h"

namespace {

using coretest::CoreTest;
using coretest::readFile;
using coretest::writeFile;

// The base record of a new game as compact JSON. Tests compare it as text and replace pieces of
// it, so key order and spacing matter; gkBei is a number kept as text.
const char* kFreshBase =
    R"({"privacyAgree":0,"linquDay":0,"linquTime":0,"yinyue":1,"yinxiao":1,"gold":50,"ydIndex":0,)"
    R"("gkTime":0,"gkBei":"1","gkIndex":-1,"gkNum":0,"curGk":1,"maxSuccGK":0})";

// Sets the key itself and puts the old one back, because the damage cases are built before a
// fixture's SetUp has stored the test key. A failed encryption yields an empty string.
std::string encipher(const std::string& text, const std::string& key = coretest::kSaveKey) {
  std::string saved = vm::Settings::instance().get("save-key");
  vm::Settings::instance().set("save-key", key);
  std::string out = AESTool::RST_AesEncrypt_Base64(text).value_or("");
  vm::Settings::instance().set("save-key", saved);
  return out;
}

// Uses the key that is in the settings at the time of the call; a failed decryption reads as an
// empty string.
std::string decipherFile(const std::string& path) {
  return AESTool::RST_AesDecrypt_Base64(readFile(path)).value_or("");
}

/// The middle JSON of a game file holding `base` and `list` as JSON-in-JSON strings.
std::string middle(const std::string& base, const std::string& list) {
  // The ordered type writes members in the order they are added, which the byte-for-byte
  // comparison needs. Both values are strings, so their inner quotes come out escaped.
  nlohmann::ordered_json j;
  j["base_key"] = base;
  j["gk_key"] = list;
  return j.dump();
}

class LocalManagerTest : public CoreTest {
 protected:
  // Both accessors look the singleton up at each call instead of keeping a reference, since
  // restart() resets it in the middle of a test.
  GameManager& gm() { return GameManager::Instance(); }
  LocalManager& store() { return GameManager::Instance().localManager; }
  /// The start-up restore sequence on a fresh game state.
  void restart() {
    // ReadData must come before the parse calls, which take their records from what it loaded.
    // Bought hints are not parsed here; a test that needs them calls parseTsData afterwards.
    GameManager::ResetForTests();
    store().ReadData();
    store().parseBaseData();
    store().parseStateData();
    store().parseTimeData();
  }
  void saveAll() {
    // The first two calls only refresh the records in memory, and saveData writes the file. Hints
    // are not gathered here. A failed assertion leaves this helper but not the test that called
    // it.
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
  // The base64 text is one unbroken line, without the line breaks some encoders insert.
  EXPECT_EQ(raw.find('\n'), std::string::npos);
  // The replaced text, "gold":50, is 9 characters long; 50 starting gold plus 7 gives 57.
  std::string base = std::string(kFreshBase)
                         .replace(std::string(kFreshBase).find("\"gold\":50"), 9, "\"gold\":57");
  EXPECT_EQ(decipherFile(gamePath()), middle(base, "[]"));
  // Owner-only: the file is the player's private data.
  struct stat st {};
  ASSERT_EQ(stat(gamePath().c_str(), &st), 0);
  // The mask drops the file type bits from st_mode and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LocalManagerTest, SkippedLevelsSurviveARestartOnce) {
  gm().gkStateAry = {3, 7};
  saveAll();
  // The member is a string holding JSON, so it is compared with the text [3,7] and not with an
  // array.
  EXPECT_EQ(nlohmann::json::parse(decipherFile(gamePath()))["gk_key"], "[3,7]");
  restart();
  EXPECT_EQ(gm().gkStateAry, (std::vector<int32_t>{3, 7}));
  // Removing one before the snapshot drops it from the next save.
  gm().gkStateAry = {7};
  saveAll();
  restart();
  EXPECT_EQ(gm().gkStateAry, std::vector<int32_t>{7});
}

TEST_F(LocalManagerTest, BoughtHintsSurviveARestartAndOlderSavesLoadWithoutThem) {
  auto restartWithHints = [&] {
    restart();
    store().parseTsData();
  };
  // A save of a version that kept no hints: everything else loads, no hint is bought.
  writeFile(gamePath(), encipher(middle(kFreshBase, "[5]")));
  // The planted file has no ts_key member at all, which must count as an empty list and not as
  // damage.
  restartWithHints();
  EXPECT_EQ(gm().gkStateAry, std::vector<int32_t>{5});
  EXPECT_TRUE(gm().tsGkAry.empty());

  gm().markHintBought(3);
  gm().markHintBought(12);
  gm().markHintBought(3);
  // Has to run before saveAll, which does not gather the hints itself. Level 3 was marked twice
  // but must be stored once.
  store().saveTsData();
  saveAll();
  EXPECT_EQ(nlohmann::json::parse(decipherFile(gamePath()))["ts_key"], "[3,12]");
  restartWithHints();
  EXPECT_EQ(gm().tsGkAry, (std::vector<int32_t>{3, 12}));
  EXPECT_TRUE(gm().hintBought(12));
  EXPECT_FALSE(gm().hintBought(4));

  // Numbers no level can have, and repeats, are not taken from a hand-edited file.
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(middle(kFreshBase, "[]"));
  // Only 7 and 9 survive: 0 and -4 lie below the first level, the second 7 is a repeat, and
  // 2147483647 is above the highest level allowed.
  j["ts_key"] = "[0,-4,7,7,2147483647,9]";
  writeFile(gamePath(), encipher(j.dump()));
  restartWithHints();
  EXPECT_EQ(gm().tsGkAry, (std::vector<int32_t>{7, 9}));

  // A list that is no list of numbers makes the file damaged, like the skipped-level list.
  j["ts_key"] = "{\"a\":1}";
  writeFile(gamePath(), encipher(j.dump()));
  restartWithHints();
  EXPECT_TRUE(gm().tsGkAry.empty());
  EXPECT_EQ(gm().curGk, 1);
  EXPECT_FALSE(std::filesystem::exists(gamePath())) << "set aside as damaged";
}

TEST_F(LocalManagerTest, RestoresEveryBaseFieldIncludingGkBeiFromText) {
  gm().gkBei = 2.25f;
  gm().curGk = 9;
  gm().maxSuccGK = 8;
  gm().yinyue = 0;
  gm().privacyAgree = 1;
  saveAll();
  // The backslashes are part of the searched text, because the base record sits inside a JSON
  // string. 2.25 has an exact binary form, so its text is short and reads back unchanged.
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
  // The members stand in an order that a fresh save would not produce, with one the game does not
  // know, so a rewrite that rebuilt the file from scratch would show.
  nlohmann::ordered_json j;
  j["extra"] = "kept";
  j["gk_key"] = "[4]";
  j["base_key"] = kFreshBase;
  writeFile(gamePath(), encipher(j.dump()));
  restart();
  EXPECT_EQ(gm().gkStateAry, std::vector<int32_t>{4});
  saveAll();
  // Reading back needs the ordered type too: plain nlohmann::json sorts its keys and would give
  // base_key, extra, gk_key.
  auto back = nlohmann::ordered_json::parse(decipherFile(gamePath()));
  std::vector<std::string> keys;
  for (auto& [k, v] : back.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"extra", "gk_key", "base_key"}));
  EXPECT_EQ(back["extra"], "kept");
}

TEST_F(LocalManagerTest, TimeFileHoldsTheTimeRecordOrNothing) {
  // With no time record gathered yet, the write still succeeds and leaves an empty file.
  ASSERT_TRUE(store().writeTimeData());
  EXPECT_EQ(readFile(timePath()), "");
  gm().heartTime = 1700000000;
  gm().tlNum = 10;
  // Gathers the record that writeTimeData then writes; setting the fields alone would not reach
  // the file.
  store().saveTimeData();
  ASSERT_TRUE(store().writeTimeData());
  EXPECT_EQ(decipherFile(timePath()), R"({"heartTime":1700000000,"tlNum":10,"tlTimeCount":0})");
}

TEST_F(LocalManagerTest, WritesLeaveNoTemporaryFilesAndFailuresKeepTheOldFile) {
  for (int i = 0; i < 3; ++i) {
    gm().addGold(1);
    saveAll();
  }
  // The exact listing would show a temporary file left behind by one of the three saves.
  EXPECT_EQ(coretest::listDir(dataDir), std::vector<std::string>{"gamejm.json"});

  coretest::LogCapture logs(vm::LogKind::Error);
  // A directory in the file's place cannot be replaced by a rename.
  std::string blocked = dataDir + "/blocked";
  std::filesystem::create_directories(blocked + "/inside");
  EXPECT_FALSE(LocalManager::writeFileAtomically(blocked, "data"));
  EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
  // The writer does not create missing parent folders; it reports failure instead.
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
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string bytes;
};
// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes,
// which run to hundreds of thousands in the deep cases.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::vector<DamageCase> damageCases() {
  std::string good = encipher(middle(kFreshBase, "[2]"));
  std::string cipher = vm::Crypto::base64Decode(good);
  std::string badPadding = cipher;
  // This is the last byte of the next-to-last 16-byte block. In CBC mode a change there flips the
  // same bits in the final plaintext byte, the padding length, so a length of 1 to 16 becomes 126
  // to 111.
  badPadding[badPadding.size() - 17] ^= 0x7f;
  auto withBase = [](const std::string& base) { return encipher(middle(base, "[]")); };
  std::string fresh = kFreshBase;
  // The searched text must occur in the fresh record; a miss gives npos, and replace then throws
  // std::out_of_range.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = fresh;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // The cases go from the outer layer inwards: base64, cipher, middle JSON, then the records.
  // Truncated drops 5 bytes, so the cipher text no longer fills whole blocks. BaseCurGkOutOfRange
  // uses 2 to the power 32, which would wrap to 0 if cut to 32 bits. The deep cases would exhaust
  // the stack of a parser that recurses without a limit. TwoLinesOfJunk has a line break between
  // the byte order mark and the text, unlike the tolerated forms tested further down.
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
      // A skipped-level list without the progress it belongs to is not a whole save.
      {"NoBaseRecord", encipher(R"({"gk_key":"[3]"})")},
      {"DeepJson", encipher(std::string(100000, '[') + std::string(100000, ']'))},
      {"DeepBaseRecord", withBase(std::string(50000, '[') + std::string(50000, ']'))},
      {"TwoLinesOfJunk", "\xEF\xBB\xBF\r\n" + good},
  };
}

class DamagedGameFile : public LocalManagerTest,
                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedGameFile, StartsANewGameKeepsTheFileAsideAndSavesAGoodOne) {
  const DamageCase& c = GetParam();
  writeFile(gamePath(), c.bytes);
  coretest::LogCapture logs(vm::LogKind::Warning);

  // The restore must neither throw nor keep half of a file: the fields have their new-game values,
  // and no loaded record stays behind to slip into the next save.
  restart();
  EXPECT_EQ(gm().gold, 50);
  EXPECT_EQ(gm().curGk, 1);
  EXPECT_TRUE(gm().gkStateAry.empty());
  EXPECT_TRUE(store().saveDataMap.empty());
  EXPECT_FALSE(store().savebaseVo.has_value());
  EXPECT_TRUE(logs.contains("unreadable")) << c.name;

  auto names = coretest::listDir(dataDir);
  // A single entry proves that the bad file was renamed, not copied.
  ASSERT_EQ(names.size(), 1u) << c.name;
  const std::string& aside = names[0];
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(aside.rfind("gamejm.json.", 0), 0u) << aside;
  // The suffix is 8 characters long; checking the size first keeps the subtraction from wrapping
  // on a short name.
  EXPECT_TRUE(aside.size() > 8 && aside.substr(aside.size() - 8) == ".corrupt") << aside;
  EXPECT_EQ(readFile(dataDir + "/" + aside), c.bytes);

  gm().addGold(7);
  saveAll();
  EXPECT_EQ(readFile(dataDir + "/" + aside), c.bytes);
  // The second restart reads the file written after the damage: 50 plus 7 gold, with the bad file
  // still beside it.
  restart();
  EXPECT_EQ(gm().gold, 57);
  EXPECT_EQ(coretest::listDir(dataDir).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedGameFile, ::testing::ValuesIn(damageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalManagerTest, AFileTouchedByAWindowsEditorKeepsItsProgress) {
  gm().addGold(7);
  gm().curGk = 4;
  saveAll();
  std::string good = readFile(gamePath());
  // Blanks and line ends around the text, and a byte order mark directly before it, are ignored on
  // reading, so none of these variants may be set aside.
  for (std::string bytes : {good + "\r\n", good + "\n", "\xEF\xBB\xBF" + good,
                            "\xEF\xBB\xBF" + good + "\r\n", " " + good + " \r\n"}) {
    writeFile(gamePath(), bytes);
    restart();
    // The first bytes in hex identify the variant in a failure message: efbbbf marks a byte order
    // mark, 20 a leading space.
    EXPECT_EQ(gm().gold, 57) << coretest::hex(bytes.substr(0, 4));
    EXPECT_EQ(gm().curGk, 4);
    EXPECT_EQ(coretest::listDir(dataDir), std::vector<std::string>{"gamejm.json"});
  }
}

// Values the format allows but the game cannot handle are brought into range when read, with
// a warning naming the field; the rest of the file is used as it stands.
TEST_F(LocalManagerTest, OutOfRangeValuesAreBroughtIntoRangeWhenRead) {
  // One edit to the fresh record: the text to replace, its replacement, the field it touches and
  // the value expected after the restart.
  struct Case {
    const char* from;
    const char* to;
    const char* field;
    int64_t want;
  };
  // Numeric fields go to the nearest limit, and the limit of curGk is one above that of maxSuccGK.
  // The switches fall back to their fresh value instead: yinxiao -1 becomes 1, where the nearest
  // limit would be 0, and privacyAgree 2 becomes 0.
  const Case cases[] = {
      {"\"maxSuccGK\":0", "\"maxSuccGK\":2147483647", "maxSuccGK", SaveField::kLevelLimit},
      {"\"curGk\":1", "\"curGk\":-2147483648", "curGk", 1},
      {"\"curGk\":1", "\"curGk\":0", "curGk", 1},
      {"\"curGk\":1", "\"curGk\":2147483647", "curGk", SaveField::kLevelLimit + 1},
      {"\"gold\":50", "\"gold\":-5", "gold", 0},
      {"\"yinyue\":1", "\"yinyue\":7", "yinyue", 1},
      {"\"yinxiao\":1", "\"yinxiao\":-1", "yinxiao", 1},
      {"\"privacyAgree\":0", "\"privacyAgree\":2", "privacyAgree", 0},
      {"\"linquDay\":0", "\"linquDay\":-3", "linquDay", 0},
      {"\"gkNum\":0", "\"gkNum\":2147483647", "gkNum", 1000000000},
  };
  auto value = [this](const char* field) -> int64_t {
    nlohmann::json d = gm().toDumpJson();
    return d[field].get<int64_t>();
  };
  for (const Case& c : cases) {
    std::string base = kFreshBase;
    base.replace(base.find(c.from), std::string(c.from).size(), c.to);
    writeFile(gamePath(), encipher(middle(base, "[2]")));
    // A new capture for each case, so a warning from an earlier one cannot satisfy the check.
    coretest::LogCapture logs(vm::LogKind::Warning);
    restart();
    EXPECT_EQ(value(c.field), c.want) << c.to;
    EXPECT_TRUE(logs.contains(std::string("\"") + c.field + "\"")) << c.to;
    EXPECT_EQ(gm().gkStateAry, std::vector<int32_t>{2}) << "the rest of the file is used";
    EXPECT_EQ(coretest::listDir(dataDir), std::vector<std::string>{"gamejm.json"});
  }
  // These texts parse as floats but are not finite, so a check that the text is a number would let
  // them through.
  for (const char* bei : {"nan", "-nan", "inf", "-inf"}) {
    std::string base = kFreshBase;
    base.replace(base.find("\"gkBei\":\"1\""), 11, std::string("\"gkBei\":\"") + bei + "\"");
    writeFile(gamePath(), encipher(middle(base, "[]")));
    restart();
    EXPECT_FLOAT_EQ(gm().gkBei, 1.0f) << bei;
  }
}

TEST_F(LocalManagerTest, AnUnreadableFileIsNeitherSetAsideNorOverwritten) {
  gm().addGold(7);
  saveAll();
  std::string good = readFile(gamePath());
  // A read that fails (here: the name is a folder, as EIO would) never saw the bytes.
  std::filesystem::rename(gamePath(), dataDir + "/kept");
  std::filesystem::create_directories(gamePath());
  coretest::LogCapture logs(vm::LogKind::Error);
  restart();
  EXPECT_EQ(gm().gold, 50);
  EXPECT_TRUE(logs.contains("cannot read the game file"));
  // takeNotice hands the message over and clears it, so the second call returns nothing.
  EXPECT_EQ(store().takeNotice(), LocalManager::kLoadFailedNotice);
  EXPECT_EQ(store().takeNotice(), "");
  EXPECT_TRUE(std::filesystem::is_directory(gamePath()));
  gm().addGold(1);
  store().saveBaseData();
  // Saving is refused after a failed read, because the state in memory is a new game's and would
  // replace progress nobody has seen.
  EXPECT_FALSE(store().saveData());
  EXPECT_EQ(coretest::listDir(dataDir), (std::vector<std::string>{"gamejm.json", "kept"}));

  if (::geteuid() == 0) return;  // root reads whatever the mode says
  std::filesystem::remove(gamePath());
  std::filesystem::rename(dataDir + "/kept", gamePath());
  ::chmod(gamePath().c_str(), 0);
  restart();
  gm().addGold(1);
  store().saveBaseData();
  // The file's own mode would not stop a rename over it, since that depends on the folder, so the
  // refusal must come from the store.
  EXPECT_FALSE(store().saveData());
  ::chmod(gamePath().c_str(), 0600);
  EXPECT_EQ(readFile(gamePath()), good);
  EXPECT_EQ(coretest::listDir(dataDir), std::vector<std::string>{"gamejm.json"});
}

TEST_F(LocalManagerTest, AFailedSaveIsToldOnceAndTriedAgainNextTime) {
  saveAll();
  std::string good = readFile(gamePath());
  std::string path = store().GAMEJM_PATH;
  // The folder does not exist, so saves fail until the path is put back.
  store().GAMEJM_PATH = dataDir + "/no/such/dir/gamejm.json";
  for (int i = 0; i < 3; ++i) {
    gm().addGold(1);
    store().saveBaseData();
    EXPECT_FALSE(store().saveData());
  }
  EXPECT_EQ(store().takeNotice(), LocalManager::kSaveFailedNotice);
  EXPECT_EQ(store().takeNotice(), "") << "once for the whole streak";
  EXPECT_EQ(readFile(path), good);
  // The next save carries everything that failed before.
  store().GAMEJM_PATH = path;
  // No new gathering is needed: the record from the last failed round is still in memory and holds
  // 50 plus 3 gold.
  EXPECT_TRUE(store().saveData());
  restart();
  EXPECT_EQ(gm().gold, 53);
  store().GAMEJM_PATH = dataDir + "/no/such/dir/gamejm.json";
  // The successful save in between ended the first streak, so this failure must raise the notice
  // again.
  store().saveBaseData();
  EXPECT_FALSE(store().saveData());
  EXPECT_EQ(store().takeNotice(), LocalManager::kSaveFailedNotice) << "a new streak is told again";
}

TEST_F(LocalManagerTest, TemporaryFilesOfDeadRunsAreRemovedAtStart) {
  std::string dead = ".gamejm.json.tmp.2147483646.3";  // no such process
  std::string deadTime = ".timejm.json.tmp.2147483646.0";
  // The parent process is alive during the test and is not the test itself, so its file stands for
  // another running game.
  std::string live = ".gamejm.json.tmp." + std::to_string(::getppid()) + ".1";
  for (const std::string& name :
       {dead, deadTime, live, std::string(".other.tmp.1.1"), std::string(".gamejm.json.tmp.x.1")})
    writeFile(dataDir + "/" + name, "half");
  restart();
  // Only the two files with a dead process number go. A name without a number, or one belonging to
  // another file, is left alone. Digits sort before letters, which puts the live file first.
  EXPECT_EQ(coretest::listDir(dataDir),
            (std::vector<std::string>{live, ".gamejm.json.tmp.x.1", ".other.tmp.1.1"}));
}

TEST_F(LocalManagerTest, TwoBadFilesInOneSecondAreBothKept) {
  writeFile(gamePath(), "first");
  restart();
  writeFile(gamePath(), "second");
  restart();
  auto names = coretest::listDir(dataDir);
  ASSERT_EQ(names.size(), 2u);
  // Compared as a set, because the order of the two names says nothing about which file was set
  // aside first.
  std::set<std::string> contents{readFile(dataDir + "/" + names[0]),
                                 readFile(dataDir + "/" + names[1])};
  EXPECT_EQ(contents, (std::set<std::string>{"first", "second"}));
}

}  // namespace
