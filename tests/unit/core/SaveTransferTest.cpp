/*
 * Checks that the two save files survive an export and import byte for byte, and that a refused
 * import changes nothing on disk. The tests drive the shared GameManager to write real files, pass
 * them through SaveTransfer as a map from file name to contents, and compare that map with the
 * files read back. GameManager is a singleton, so the gold and the hold on saves are set on one
 * shared instance, not on a copy of the test's own.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AESTool.h"
#include "core/GameManager.h"
#include "core/LocalManager.h"
#include "core/SaveTransfer.h"
#include "unit/core/CoreTestEnv.h"

namespace {

using coretest::readFile;
using coretest::writeFile;

class SaveTransferTest : public coretest::CoreTest {
 protected:
  // A real pair of files, as the game writes them, with `gold` coins.
  SaveTransfer::Files savedWith(int gold) {
    GameManager& gm = GameManager::Instance();
    gm.gold = gold;
    gm.localManager.saveBaseData();
    gm.localManager.saveStateData();
    gm.localManager.saveTimeData();
    EXPECT_TRUE(gm.localManager.saveData());
    EXPECT_TRUE(gm.localManager.writeTimeData());
    return SaveTransfer::exportFiles(dataDir);
  }
  static std::string enciphered(const std::string& plain) {
    return AESTool::RST_AesEncrypt_Base64(plain).value_or("");
  }
};

TEST_F(SaveTransferTest, ExportGivesBothFilesAndAnImportOfThemRestoresTheProgress) {
  SaveTransfer::Files none = SaveTransfer::exportFiles(dataDir);
  // Files that do not exist still get an entry with empty contents, so at() works for both names.
  EXPECT_EQ(none, (SaveTransfer::Files{{"gamejm.json", ""}, {"timejm.json", ""}}));

  SaveTransfer::Files rich = savedWith(4321);
  EXPECT_EQ(rich.at("gamejm.json"), readFile(gamePath()));
  // Overwrites the rich save with 7 coins, so the 4321 read back below has to come from the
  // import.
  savedWith(7);
  SaveTransfer::Outcome r = SaveTransfer::importFiles(dataDir, rich);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(readFile(gamePath()), rich.at("gamejm.json"));
  EXPECT_EQ(readFile(timePath()), rich.at("timejm.json"));
  EXPECT_EQ(LocalManager::decodeFile(readFile(gamePath())).base.gold, 4321);
  EXPECT_EQ(coretest::listDir(dataDir), (std::vector<std::string>{"gamejm.json", "timejm.json"}));
}

TEST_F(SaveTransferTest, ABadImportIsRefusedAndOverwritesNothing) {
  SaveTransfer::Files good = savedWith(99);
  std::string gameBefore = readFile(gamePath()), timeBefore = readFile(timePath());
  struct Case {
    const char* what;
    SaveTransfer::Files files;
  };
  // The foreign time file and the third file come with a good game file, so the refusal must be
  // due to the other entry. The too large text has 2 << 20 = 2097152 characters.
  const Case cases[] = {
      {"nothing", {}},
      {"an empty game file", {{"gamejm.json", ""}, {"timejm.json", good.at("timejm.json")}}},
      {"not ciphered", {{"gamejm.json", "{\"base_key\":\"{}\"}"}}},
      {"ciphered garbage", {{"gamejm.json", enciphered("not json")}}},
      {"no base record", {{"gamejm.json", enciphered("{\"gk_key\":\"[]\"}")}}},
      {"a foreign time file", {{"gamejm.json", good.at("gamejm.json")}, {"timejm.json", "xyz"}}},
      {"a third file", {{"gamejm.json", good.at("gamejm.json")}, {"../evil", "x"}}},
      {"too large", {{"gamejm.json", std::string(2u << 20, 'A')}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveTransfer::Outcome r = SaveTransfer::importFiles(dataDir, c.files);
    EXPECT_FALSE(r.ok);
    // rfind with position 0 tries a match at the start alone, so a result of 0 means the message
    // begins with kRefused.
    EXPECT_EQ(r.message.rfind(SaveTransfer::kRefused, 0), 0u) << r.message;
    EXPECT_EQ(readFile(gamePath()), gameBefore);
    EXPECT_EQ(readFile(timePath()), timeBefore);
  }
  EXPECT_EQ(coretest::listDir(dataDir), (std::vector<std::string>{"gamejm.json", "timejm.json"}));
}

TEST_F(SaveTransferTest, AfterAnImportTheRunningGameNoLongerSavesOverIt) {
  SaveTransfer::Files imported = savedWith(500);
  GameManager& gm = GameManager::Instance();
  ASSERT_TRUE(SaveTransfer::importFiles(dataDir, imported).ok);
  gm.localManager.holdSaves();
  // Differs from the 500 just imported, so a save that got through would change the bytes compared
  // below.
  gm.gold = 1;
  gm.localManager.saveBaseData();
  EXPECT_FALSE(gm.localManager.saveData());
  EXPECT_EQ(readFile(gamePath()), imported.at("gamejm.json"));
}

}  // namespace
