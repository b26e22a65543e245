// The permission chain of GameTool over the Android bridge's desktop stand-in: every permission
// of the list is asked for once, in order, whatever the answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameTool.h"
#include "velmora/AndroidBridge.h"
#include "velmora/Settings.h"

namespace vmtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Answer = vm::AndroidBridge::PermissionAnswer;

// The permission list, its index, the bridge's recorded calls and the settings are shared by the
// whole process. They are cleared around each test so that one test's requests do not show up in
// the next.
class PermissionChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vm::AndroidBridge::clearCalls();
    vm::Settings::instance().reset();
  }
  void TearDown() override {
    vm::AndroidBridge::clearCalls();
    vm::Settings::instance().reset();
    // The list and its position are cleared together, since the index has meaning only within the
    // list it was counted on.
    GameTool::permissionAry.clear();
    GameTool::permissionIndex = 0;
  }
};

TEST_F(PermissionChainTest, AnEmptyListAsksForNothing) {
  GameTool::reqPermission({});
  EXPECT_THAT(vm::AndroidBridge::permissionRequests(), IsEmpty());
  EXPECT_EQ(GameTool::permissionIndex, 0);
}

class PermissionAnswersTest : public PermissionChainTest,
                              public ::testing::WithParamInterface<std::vector<Answer>> {};

// The checks follow directly after reqPermission: each answer arrives during its request and leads
// to the next one, so the whole chain has run when the call returns.
TEST_P(PermissionAnswersTest, EveryPermissionIsAskedForOnceInListOrder) {
  std::vector<Answer> answers = GetParam();
  size_t next = 0;
  // Hands out the answers one by one. at() throws if a fourth permission is asked for, instead of
  // reading past the end.
  vm::AndroidBridge::setPermissionAnswerer([&](const std::string&) { return answers.at(next++); });
  GameTool::reqPermission({"android.permission.CAMERA", "android.permission.RECORD_AUDIO",
                           "android.permission.READ_PHONE_STATE"});
  EXPECT_THAT(vm::AndroidBridge::permissionRequests(),
              ElementsAre("android.permission.CAMERA", "android.permission.RECORD_AUDIO",
                          "android.permission.READ_PHONE_STATE"));
  // The index ends one past the last permission, equal to the list's size, which is how a finished
  // chain is recognised.
  EXPECT_EQ(GameTool::permissionIndex, 3);
  // The chain is done: asking again for the current position asks nothing more.
  GameTool::permissionCall();
  EXPECT_EQ(vm::AndroidBridge::permissionRequests().size(), 3u);
}

// The mixed rows put a refusal for good first and in the middle, to show that it does not cut the
// chain short.
INSTANTIATE_TEST_SUITE_P(
    Answers, PermissionAnswersTest,
    ::testing::Values(std::vector<Answer>{Answer::Granted, Answer::Granted, Answer::Granted},
                      std::vector<Answer>{Answer::Denied, Answer::Denied, Answer::Denied},
                      std::vector<Answer>{Answer::DeniedForGood, Answer::Granted, Answer::Denied},
                      std::vector<Answer>{Answer::Granted, Answer::DeniedForGood,
                                          Answer::DeniedForGood}));

struct StandInCase {
  const char* setting;
  const char* callback;
};

// Prints the setting in a failure message, in place of the raw bytes of the struct.
void PrintTo(const StandInCase& c, std::ostream* os) { *os << "\"" << c.setting << "\""; }

class PermissionStandInTest : public PermissionChainTest,
                              public ::testing::WithParamInterface<StandInCase> {};

TEST_P(PermissionStandInTest, TheDesktopStandInAnswersAsTheSettingSays) {
  // The setting is written only when the case has a text; otherwise the bridge runs on its own
  // default.
  if (*GetParam().setting) vm::Settings::instance().set("permission-answer", GetParam().setting);
  std::vector<std::string> ran;
  // Builds a callback that notes its label and the permission name. The label is captured by value
  // because the parameter is gone once note returns; ran is shared by all three callbacks.
  auto note = [&](const char* which) {
    return
        [&ran, which](const std::string& name) { ran.push_back(std::string(which) + " " + name); };
  };
  vm::AndroidBridge::requestPermission("p", {note("granted"), note("denied"), note("forever")});
  // One element means that exactly one of the three callbacks ran, and ran once.
  EXPECT_THAT(ran, ElementsAre(std::string(GetParam().callback) + " p"));
}

// An unknown word such as "maybe" counts as a refusal, not as a grant.
INSTANTIATE_TEST_SUITE_P(Settings, PermissionStandInTest,
                         ::testing::Values(StandInCase{"", "granted"},
                                           StandInCase{"granted", "granted"},
                                           StandInCase{"denied", "denied"},
                                           StandInCase{"denied-forever", "forever"},
                                           StandInCase{"maybe", "denied"}));

// The first list leaves the index at 2. If the second list did not set it back to 0, "c" at
// position 0 would not be asked for; starting over, the index ends at 1.
TEST_F(PermissionChainTest, ANewListStartsOver) {
  vm::AndroidBridge::setPermissionAnswerer([](const std::string&) { return Answer::Denied; });
  GameTool::reqPermission({"a", "b"});
  GameTool::reqPermission({"c"});
  EXPECT_THAT(vm::AndroidBridge::permissionRequests(), ElementsAre("a", "b", "c"));
  EXPECT_EQ(GameTool::permissionIndex, 1);
}

}  // namespace
}  // namespace vmtest
