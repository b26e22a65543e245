// The script command that opens a dialog by name: its parameters, its errors, and the dialog
// it shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ParamVo.h"
#include "home/GoldgetDialog.h"
#include "ui/DialogCommand.h"
#include "unit/home/RewardDialogFixture.h"
#include "velmora/Text.h"

namespace vmtest {
namespace {

using ::testing::HasSubstr;

// One accepted word list and the fields it must produce. A parameter that no word names stays at
// zero, empty or false.
struct ParamCase {
  std::vector<std::string> words;
  int32_t paramInt;
  int64_t paramLong;
  std::string paramStr;
  bool paramBool;
};

// Brackets mark where each word ends, so a word containing a space, such as str=a=b c, still reads
// as one in a failure message.
void PrintWords(const std::vector<std::string>& words, std::ostream* os) {
  for (const std::string& w : words) *os << "[" << w << "]";
}
// GoogleTest finds this overload through the argument's type and uses it to print the case.
void PrintTo(const ParamCase& c, std::ostream* os) { PrintWords(c.words, os); }

class DialogParamTest : public ::testing::TestWithParam<ParamCase> {};

TEST_P(DialogParamTest, KeyValueWordsFillTheParameters) {
  std::string error;
  auto vo = DialogCommand::parseParam("GoldgetDialog", GetParam().words, &error);
  // This must be an assertion that ends the test, because vo is dereferenced below.
  ASSERT_TRUE(vo) << error;
  EXPECT_EQ(vo->name, "GoldgetDialog");
  EXPECT_EQ(vo->paramInt, GetParam().paramInt);
  EXPECT_EQ(vo->paramLong, GetParam().paramLong);
  EXPECT_EQ(vo->paramStr, GetParam().paramStr);
  EXPECT_EQ(vo->paramBool, GetParam().paramBool);
}

// A word splits at its first equals sign, so str=a=b c gives "a=b c". An empty value is valid for
// str, 9000000000 shows that long goes beyond 32 bits, and of two words with the same key the
// later one wins.
INSTANTIATE_TEST_SUITE_P(
    Words, DialogParamTest,
    ::testing::Values(ParamCase{{}, 0, 0, "", false},
                      ParamCase{{"int=-7", "long=9000000000"}, -7, 9000000000, "", false},
                      ParamCase{{"str=a=b c", "bool=true"}, 0, 0, "a=b c", true},
                      ParamCase{{"str=", "bool=false"}, 0, 0, "", false},
                      ParamCase{{"long=1", "long=2"}, 0, 2, "", false}));

// A refused word list and a fragment of the message that must explain why.
struct BadCase {
  std::vector<std::string> words;
  std::string reason;
};

void PrintTo(const BadCase& c, std::ostream* os) { PrintWords(c.words, os); }

class DialogBadParamTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(DialogBadParamTest, AnythingElseIsRefusedWithItsReason) {
  std::string error;
  // A refusal returns an empty result and writes its reason through the error pointer.
  EXPECT_FALSE(DialogCommand::parseParam("X", GetParam().words, &error));
  EXPECT_THAT(error, HasSubstr(GetParam().reason));
}

// The limits are tested from outside: 3000000000 exceeds 2147483647, and the twenty nines exceed
// the 64-bit maximum of about 9.2e18. An empty value, fine for str, is refused for long, and bool
// takes only the two words, not 1.
INSTANTIATE_TEST_SUITE_P(Words, DialogBadParamTest,
                         ::testing::Values(BadCase{{"500"}, "\"500\" is not key=value"},
                                           BadCase{{"amount=5"}, "unknown parameter \"amount\""},
                                           BadCase{{"int=3000000000"}, "not a 32-bit integer"},
                                           BadCase{{"int=1.5"}, "not a 32-bit integer"},
                                           BadCase{{"long="}, "not a 64-bit integer"},
                                           BadCase{{"long=99999999999999999999"},
                                                   "not a 64-bit integer"},
                                           BadCase{{"bool=1"}, "neither true nor false"}));

class DialogCommandTest : public RewardDialogFixture {};

TEST_F(DialogCommandTest, OpensTheNamedDialogWithItsParameters) {
  GoldgetDialog& d = make<GoldgetDialog>("GoldgetDialog");
  // An empty result means success. Otherwise run returns the message to show.
  EXPECT_EQ(DialogCommand::run({"GoldgetDialog", "long=800", "str=送你"}), "");
  frames(1);
  EXPECT_TRUE(d.isShow);
  EXPECT_EQ(d.totalGold, 800);
  EXPECT_EQ(d.txt_info->text, "送你");
  ASSERT_TRUE(d.paramVo);
  EXPECT_EQ(d.paramVo->name, "GoldgetDialog");
}

TEST_F(DialogCommandTest, AnUnknownNameListsTheDialogsThereAre) {
  // The error lists the dialogs in the order in which they are instantiated here.
  instantiate("LixianDialog");
  instantiate("GoldgetDialog");
  EXPECT_EQ(DialogCommand::run({"ShopDialog"}),
            "no dialog named \"ShopDialog\" (dialogs: LixianDialog, GoldgetDialog)");
  EXPECT_THAT(DialogCommand::run({}), HasSubstr("usage: dialog NAME"));
  // The dialog exists, so this error comes from the parameter word that lacks an equals sign.
  EXPECT_THAT(DialogCommand::run({"LixianDialog", "long"}), HasSubstr("not key=value"));
}

}  // namespace
}  // namespace vmtest
