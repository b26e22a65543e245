/*
 * Covers loading the level list from config/gk.json and describing what is wrong with it. initData
 * fills gkVoAry and returns whether that worked, while checkCatalogue and checkCatalogueText
 * return a message that is empty when the catalogue is in order. Tests with their own text must
 * redirect "resource-dir" before they load; the packaged catalogue is read through the default
 * setting. Loading is more lenient than checking: it accepts falling ids and an empty array, which
 * the check reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>

#include "core/ConfigManager.h"
#include "unit/core/CoreTestEnv.h"
#include "velmora/Settings.h"

namespace {

using coretest::CoreTest;

class ConfigManagerTest : public CoreTest {
 protected:
  /// Points the resource directory at a scratch folder holding `text` as config/gk.json.
  void useCatalogueText(const std::string& text) {
    // Lies inside dataDir, so CoreTest's teardown removes it as well. Calling the helper again
    // overwrites the file, and the next initData reads the new text.
    std::string res = dataDir + "/res";
    std::filesystem::create_directories(res + "/config");
    coretest::writeFile(res + "/config/gk.json", text);
    vm::Settings::instance().set("resource-dir", res);
  }
};

TEST_F(ConfigManagerTest, EntriesAreAddressedByPositionInFileOrder) {
  // The ids fall from 1005 to 1001, so a lookup by id or a sorted list would give other answers
  // than file order. The extra key must be ignored.
  useCatalogueText(R"([{"id":1005,"title":"甲","cont":"c1","gcont":"g1","extra":true},
                       {"id":1001,"title":"乙","cont":"c2","gcont":"g2"}])");
  ConfigManager cm;
  ASSERT_TRUE(cm.initData());
  EXPECT_EQ(cm.getGKTotalNum(), 2);
  EXPECT_EQ(cm.getGuankaVo(1).id, 1005);  // the first entry, not the smallest id
  EXPECT_EQ(cm.getGuankaVo(1).title, "甲");
  EXPECT_EQ(cm.getGuankaVo(2).gcont, "g2");
  // The entry itself, not a copy.
  EXPECT_EQ(&cm.getGuankaVo(2), &cm.gkVoAry[1]);
  // Positions run from 1 to the total, so with two entries both 0 and 3 are out of range.
  EXPECT_THROW(cm.getGuankaVo(0), std::out_of_range);
  EXPECT_THROW(cm.getGuankaVo(3), std::out_of_range);

  // A second load replaces the list.
  useCatalogueText("[]");
  ASSERT_TRUE(cm.initData());
  EXPECT_EQ(cm.getGKTotalNum(), 0);
}

TEST_F(ConfigManagerTest, MalformedCatalogueLeavesItEmptyAndNamesTheProblem) {
  coretest::LogCapture logs(vm::LogKind::Error);
  useCatalogueText(R"([{"id":1001,"title":"t","cont":"c"}])");
  ConfigManager cm;
  // A leftover entry shows that a failed load empties the list, rather than merely adding nothing
  // to it.
  cm.gkVoAry.push_back(GkVo{});
  EXPECT_FALSE(cm.initData());
  EXPECT_EQ(cm.getGKTotalNum(), 0);
  EXPECT_TRUE(logs.contains("config/gk")) << (logs.entries.empty() ? "" : logs.entries[0]);
  EXPECT_TRUE(logs.contains("gcont"));
}

TEST_F(ConfigManagerTest, CheckNamesTheResourceAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Each text breaks one rule, and the expected problem is only a part of the message. Entry
  // numbers in messages count from 1, so the numeric title in the second object is reported as
  // "entry 2".
  for (
      Case c :
      {Case{"", "not valid JSON"}, Case{"{\"id\":1}", "not a JSON array"},
       Case{"[]", "holds no levels"}, Case{"[1]", "entry 1: entry is not a JSON object"},
       Case{R"([{"id":"1001","title":"t","cont":"c","gcont":"g"}])",
            "\"id\" is not a 32-bit integer"},
       Case{
           R"([{"id":1001,"title":"t","cont":"c","gcont":"g"},{"id":1002,"title":5,"cont":"c","gcont":"g"}])",
           "entry 2: key \"title\" is not a string"},
       Case{R"([{"id":1001,"title":"t","gcont":"g"}])", "key \"cont\" missing"},
       Case{R"([{"id":1001,"title":"","cont":"c","gcont":"g"}])", "empty \"title\""},
       Case{
           R"([{"id":1002,"title":"t","cont":"c","gcont":"g"},{"id":1001,"title":"t","cont":"c","gcont":"g"}])",
           "ids must rise"}}) {
    std::string problem = ConfigManager::checkCatalogueText(c.text);
    EXPECT_NE(problem.find("config/gk"), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << " -> " << problem;
  }
  EXPECT_EQ(
      ConfigManager::checkCatalogueText(R"([{"id":1001,"title":"t","cont":"c","gcont":"g"}])"), "");
}

TEST_F(ConfigManagerTest, CheckReportsAMissingResource) {
  // This folder is never created, so the resource itself is absent, unlike the empty text above,
  // which counts as invalid JSON.
  vm::Settings::instance().set("resource-dir", dataDir + "/nothing-here");
  std::string problem = ConfigManager::checkCatalogue();
  EXPECT_NE(problem.find("config/gk"), std::string::npos);
  EXPECT_NE(problem.find("missing"), std::string::npos);
  ConfigManager cm;
  EXPECT_FALSE(cm.initData());
}

TEST_F(ConfigManagerTest, PackagedCatalogueHoldsTheEightyLevelsInOrder) {
  EXPECT_EQ(ConfigManager::checkCatalogue(), "");
  ConfigManager cm;
  ASSERT_TRUE(cm.initData());
  // Stops the test on a wrong total, because getGuankaVo would throw in the loop if there were
  // fewer levels.
  ASSERT_EQ(cm.getGKTotalNum(), 80);
  for (int i = 1; i <= 80; ++i) {
    const GkVo& vo = cm.getGuankaVo(i);
    // Ties position to id without gaps: position 1 holds 1001 and position 80 holds 1080.
    EXPECT_EQ(vo.id, 1000 + i);
    EXPECT_FALSE(vo.title.empty() || vo.cont.empty() || vo.gcont.empty()) << vo.id;
  }
}

}  // namespace
