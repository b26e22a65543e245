// --reset-progress: the save files go aside only after a yes, and stay on disk.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ProgressReset.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own. Only save() puts files in it, so a test that skips the call
// starts with no progress to reset.
class ProgressResetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  void save() {
    std::ofstream(dir + "/gamejm.json") << "progress";
    std::ofstream(dir + "/timejm.json") << "heartbeat";
  }
  // Counts the folder's entries whose names end in suffix. The size check comes first because a
  // shorter name would make the subtraction wrap around and compare() throw.
  int filesEndingIn(const std::string& suffix) const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) {
      std::string name = e.path().filename().string();
      n += name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    return n;
  }
  // Must stay declared before dir, which is initialised from its path.
  vmtest::TempFolder folder_{"velmora-reset"};
  const std::string dir = folder_.path();
};

// Any answer is the player's choice, not a failure: every one exits 0.
TEST_F(ProgressResetTest, OnlyAYesMovesTheSaveAsideAndKeepsIt) {
  struct Case {
    const char* answer;
    int exit;
    bool moved;
  };
  // The empty string stands for input that ends without an answer, and "yess" shows that merely
  // starting with a yes is not enough.
  for (Case c :
       {Case{"y\n", 0, true}, Case{"yes\n", 0, true}, Case{"Y\n", 0, true}, Case{"n\n", 0, false},
        Case{"\n", 0, false}, Case{"", 0, false}, Case{"yess\n", 0, false}}) {
    SCOPED_TRACE(c.answer);
    // Starting each case from an empty folder keeps the counts apart. Otherwise the two files set
    // aside for "y" would still be there for "yes", making four.
    fs::remove_all(dir);
    fs::create_directories(dir);
    save();
    std::istringstream in(c.answer);
    std::ostringstream out;
    EXPECT_EQ(ProgressReset::run(dir, in, out), c.exit);
    EXPECT_NE(out.str().find("[y/N]"), std::string::npos) << "it asked first";
    EXPECT_EQ(fs::exists(dir + "/gamejm.json"), !c.moved);
    EXPECT_EQ(fs::exists(dir + "/timejm.json"), !c.moved);
    EXPECT_EQ(filesEndingIn(".reset"), c.moved ? 2 : 0);
  }
  // What went aside is the old progress, unchanged.
  for (auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(text == "progress" || text == "heartbeat") << e.path();
  }
}

TEST_F(ProgressResetTest, WithYesItAsksNothingAndReadsNothing) {
  save();
  std::istringstream in("n\n");
  std::ostringstream out;
  // The last argument turns the question off. The waiting "n" would refuse the reset if it were
  // read, so the moved files show that it was not.
  EXPECT_EQ(ProgressReset::run(dir, in, out, false), 0);
  EXPECT_EQ(out.str().find("[y/N]"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir + "/gamejm.json"));
  EXPECT_EQ(filesEndingIn(".reset"), 2);
  EXPECT_EQ(in.tellg(), 0) << "the answer meant for something else is left unread";
}

TEST_F(ProgressResetTest, NothingToResetAsksNothing) {
  // A yes is waiting here, so the missing prompt comes from the empty folder and not from a lack
  // of input.
  std::istringstream in("y\n");
  std::ostringstream out;
  EXPECT_EQ(ProgressReset::run(dir, in, out), 0);
  EXPECT_EQ(out.str().find("[y/N]"), std::string::npos);
  EXPECT_NE(out.str().find("no saved progress"), std::string::npos);
}

TEST_F(ProgressResetTest, ASecondResetKeepsTheFirstOnesFiles) {
  for (int round = 0; round < 2; ++round) {
    save();
    std::istringstream in("y\n");
    std::ostringstream out;
    EXPECT_EQ(ProgressReset::run(dir, in, out), 0);
  }
  // Two rounds of two files give 4 only if the second round picks names that the first has not
  // taken. Reusing them would leave 2.
  EXPECT_EQ(filesEndingIn(".reset"), 4) << "nothing set aside is overwritten";
}

}  // namespace
