// The relationship-chart pieces: board-file records parsed into node and line records (with
// their id lists shared), the portrait node's looks and spin, and the list entry's completion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "leftovers/bb/BbComplete.h"
#include "leftovers/bb/BbGuanVo.h"
#include "leftovers/bb/BbLine.h"
#include "leftovers/bb/BbPos.h"
#include "unit/ui/game/GameUiFixture.h"
#include "velmora/Template.h"
#include "velmora/Tween.h"

namespace vmtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct StartCase {
  // nullopt stands for a record without the field, as distinct from a field with some other text.
  std::optional<std::string> text;
  bool isStart;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << (c.text ? "\"" + *c.text + "\"" : "none");
}

class BbStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(BbStartTest, OnlyTheExactTextYesMarksAStartingNode) {
  SaveBbPosVo save;
  // parse refuses a coordinate that is not a number, so both need a valid text before isStart can
  // be checked.
  save.x = "0";
  save.y = "0";
  save.isStart = GetParam().text;
  EXPECT_EQ(save.parse().isStart, GetParam().isStart);
}

// The comparison is case-sensitive and trims nothing: "YES " with a trailing space does not count.
INSTANTIATE_TEST_SUITE_P(Texts, BbStartTest,
                         ::testing::Values(StartCase{"YES", true}, StartCase{"yes", false},
                                           StartCase{"true", false}, StartCase{"YES ", false},
                                           StartCase{"", false}, StartCase{std::nullopt, false}));

TEST(BbRecordTest, ANodeParsesItsNumbersAndFixedPicture) {
  SaveBbPosVo save;
  save.id = 7;
  save.nameId = 12;
  save.gudingName = "小明";
  save.gudingImg = "img/head/7";
  save.x = "-12.5";
  save.y = "300";
  save.type = 2;
  save.fqId = 4;
  BbPosVo vo = save.parse();
  EXPECT_EQ(vo.id, 7);
  EXPECT_EQ(vo.nameId, 12);
  EXPECT_EQ(vo.gudingName, "小明");
  EXPECT_EQ(vo.gudingImg, "img/head/7");
  // The record has no imgId that is set here; parse derives it, giving 1 when a fixed picture is
  // present and 0 when it is absent.
  EXPECT_EQ(vo.imgId, 1);
  // -12.5 has an exact float value, so plain equality works here, as it does for 20.25 and 1.5 in
  // the line test.
  EXPECT_EQ(vo.x, -12.5f);
  EXPECT_EQ(vo.y, 300);
  EXPECT_EQ(vo.type, 2);
  EXPECT_EQ(vo.fqId, 4);
  EXPECT_FALSE(vo.isComplete);
  // The same record is parsed again, so the first parse must have left it intact.
  save.gudingImg.reset();
  EXPECT_EQ(save.parse().imgId, 0);
  EXPECT_FALSE(save.parse().gudingImg);
}

// parse passes on the pointers to the lists, not copies of them. An id added through the parsed
// node therefore appears in the save record too, and the other way round; code that needs its own
// list has to copy it.
TEST(BbRecordTest, TheIdListsOfAParsedNodeOrLineAreTheBoardFilesLists) {
  SaveBbPosVo save;
  save.x = save.y = "1";
  save.childIdAry->push_back(3);
  BbPosVo vo = save.parse();
  // 3 was added before parsing and 4 afterwards, and the save record ends up with both.
  vo.childIdAry->push_back(4);
  vo.gxIdAry->push_back(9);
  vo.huanIdAry->push_back(11);
  EXPECT_THAT(*save.childIdAry, ElementsAre(3, 4));
  EXPECT_THAT(*save.gxIdAry, ElementsAre(9));
  EXPECT_THAT(*save.huanIdAry, ElementsAre(11));

  SaveLineVo line;
  line.x = "10";
  line.y = "20.25";
  line.rotate = "-45";
  line.scalex = "1.5";
  BbLineVo lvo = line.parse();
  EXPECT_EQ(lvo.x, 10);
  EXPECT_EQ(lvo.y, 20.25f);
  EXPECT_EQ(lvo.rotate, -45);
  EXPECT_EQ(lvo.scalex, 1.5f);
  lvo.idAry->push_back(1);
  EXPECT_THAT(*line.idAry, ElementsAre(1));
}

class BbNumberTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BbNumberTest, ATextThatIsNoNumberIsRefusedByName) {
  SaveBbPosVo save;
  // x is valid, so the refusal can only be about y.
  save.x = "1";
  save.y = GetParam();
  try {
    save.parse();
    FAIL() << "parsed \"" << GetParam() << "\"";
  } catch (const std::invalid_argument& e) {
    // The message has to name the field, followed by the quoted text, so a bad entry in a board
    // file can be found.
    EXPECT_THAT(e.what(), HasSubstr("y \""));
  }
}

// Several of these would pass a plain C conversion: strtof skips the blank in " 3", stops at the
// comma or the x, and accepts "nan" and "inf". 1e99 is well formed but exceeds the largest float,
// about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Texts, BbNumberTest,
                         ::testing::Values("", "abc", "1,5", "2x", " 3", "nan", "inf", "1e99"));

// Unlike the parsed records above, these hold their lists by value, so a clone can grow, empty or
// change its lists while the source stays as it was.
TEST(BbRecordTest, ClonesCopyTheirLists) {
  BbCompleteVo c;
  c.descId = 5;
  c.nameIdAry = {1, 2};
  c.idAry = {3};
  BbCompleteVo copy = c.clone();
  copy.nameIdAry.push_back(9);
  copy.idAry.clear();
  EXPECT_EQ(copy.descId, 5);
  EXPECT_THAT(c.nameIdAry, ElementsAre(1, 2));
  EXPECT_THAT(c.idAry, ElementsAre(3));

  BbSmallGuanVo round;
  round.index = 2;
  round.idAry = {4, 5};
  BbSmallGuanVo r2 = round.clone();
  r2.idAry[0] = 8;
  EXPECT_EQ(r2.index, 2);
  EXPECT_THAT(round.idAry, ElementsAre(4, 5));

  BbGuanVo board;
  // Rounds and completions can be absent altogether, while the node list is always there and
  // merely starts empty. Readers must check the first two before using them.
  EXPECT_FALSE(board.bbSmallGuanVoAry) << "absent until assigned";
  EXPECT_FALSE(board.bbCompleteVoAry);
  EXPECT_TRUE(board.bbPosVoAry.empty());
}

class BbPieceTest : public GameUiFixture {
 protected:
  template <class T>
  T& make(const std::string& name) {
    vm::Node* n = vm::Templates::instantiate("prefab/scene/item/" + name, canvas());
    if (!n || !n->getComponent<T>()) throw std::runtime_error("cannot build " + name);
    return *n->getComponent<T>();
  }
  static bool shown(const vm::Component* c) { return c->node()->activeSelf(); }
};

TEST_F(BbPieceTest, APortraitStartsUncoveredAndShowsItsCoverQuestionMarkAndName) {
  BbPos& pos = make<BbPos>("BbPos");
  EXPECT_FALSE(shown(pos.zhe.get()));
  EXPECT_FALSE(shown(pos.wenhao.get()));
  EXPECT_TRUE(pos.isClick);
  pos.setZhe(true);
  pos.showWH(true);
  EXPECT_TRUE(pos.isZhe && shown(pos.zhe.get()));
  EXPECT_TRUE(pos.isWH && shown(pos.wenhao.get()));
  // Sets the portrait back to blank: the name's parent node and the head background are hidden and
  // clicks are off. updateHead then brings back the background and the name together with the new
  // picture.
  pos.initData();
  EXPECT_FALSE(pos.txt_name->node()->parent()->activeSelf());
  EXPECT_FALSE(shown(pos.img_headbg.get()));
  EXPECT_FALSE(pos.isClick);
  pos.updateHead(vm::Sprite::load("img/res/battle/wenhao"), "小红");
  EXPECT_TRUE(pos.txt_name->node()->parent()->activeSelf());
  EXPECT_TRUE(shown(pos.img_headbg.get()));
  EXPECT_EQ(pos.txt_name->text, "小红");
  EXPECT_EQ(pos.img_head->sprite.path(), "img/res/battle/wenhao");
}

TEST_F(BbPieceTest, ThePortraitSpinsOnceRoundEveryFiveSecondsUntilStopped) {
  BbPos& pos = make<BbPos>("BbPos");
  vm::Node* head = pos.img_head->node();
  pos.playxuline();
  // A repeated call must not start a second spin; the angles below would come out wrong if two ran
  // at once.
  pos.playxuline();
  EXPECT_EQ(head->localScale(), (vm::Vec2{1.1f, 1.1f}));
  frames(150);  // 2.5 s: half a turn, at a steady rate
  // One turn in 5 s is 72 degrees a second, so 2.5 s gives 180.
  EXPECT_NEAR(head->localRotation(), 180, 0.5);
  frames(180);  // 5.5 s: past the end of the first turn, into the second
  // 330 frames are 5.5 s, or 396 degrees, which is 36 into the second turn. This shows that the
  // spin goes on after its first round.
  EXPECT_NEAR(head->localRotation(), 36, 0.5);
  // Stopping also undoes what the spin changed: the scale goes from 1.1 back to 1 and the angle to
  // 0, wherever the turn was broken off.
  pos.stopxuline();
  EXPECT_FALSE(vm::Tweens::isTweening(head));
  EXPECT_EQ(head->localScale(), (vm::Vec2{1, 1}));
  EXPECT_EQ(head->localRotation(), 0);
  // Stopping a portrait that is already still does no harm, and it can be started again
  // afterwards.
  pos.stopxuline();
  pos.playxuline();
  EXPECT_EQ(vm::Tweens::kill(head), 1) << "one spin, however often it was asked for";
}

TEST_F(BbPieceTest, ACompletedEntryTurnsGreenThenFadesAndUpdateCellBringsItBack) {
  BbComplete& entry = make<BbComplete>("BbComplete");
  auto vo = std::make_shared<BbCompleteVo>();
  entry.updateCell(vo);
  // The entry keeps the pointer it was given, so both sides see the same record.
  EXPECT_EQ(entry.itemVo, vo);
  EXPECT_EQ(entry.img->sprite.path(), "img/res/battle/sel1");
  entry.playAnim();
  EXPECT_EQ(entry.img->sprite.path(), "img/res/battle/sel2");
  EXPECT_NEAR(entry.txt->color.g, 204 / 255.0f, 1e-6);
  EXPECT_NEAR(entry.txt->color.r, 1 / 255.0f, 1e-6);
  // 28 frames are about 0.47 s, just short of the half second before the fade begins.
  frames(28);
  EXPECT_EQ(entry.img->color.a, 1) << "the fade waits half a second";
  frames(33);  // 1 s after playAnim and a frame
  EXPECT_EQ(entry.img->color.a, 0);
  EXPECT_EQ(entry.txt->color.a, 0);
  // Reusing a faded entry has to restore the picture, both alphas and the text colour, or the new
  // record would stay invisible.
  entry.updateCell(std::make_shared<BbCompleteVo>());
  EXPECT_EQ(entry.img->sprite.path(), "img/res/battle/sel1");
  EXPECT_EQ(entry.img->color, vm::Color::white());
  EXPECT_NEAR(entry.txt->color.r, 50 / 255.0f, 1e-6);
  EXPECT_EQ(entry.txt->color.a, 1);
}

TEST_F(BbPieceTest, AnEntryShownAgainBeforeItsFadeKeepsItsRestingLook) {
  BbComplete& entry = make<BbComplete>("BbComplete");
  entry.playAnim();
  // 20 frames are a third of a second, so the fade is still waiting to start. updateCell must
  // cancel it as well as reset the look; the 90 frames that follow would otherwise take both
  // alphas to 0.
  frames(20);
  entry.updateCell(std::make_shared<BbCompleteVo>());
  frames(90);
  EXPECT_EQ(entry.img->color.a, 1);
  EXPECT_EQ(entry.txt->color.a, 1);
}

TEST_F(BbPieceTest, ALineCarriesItsRecord) {
  BbLine& line = make<BbLine>("BbLine");
  // A new line has no record until one is assigned, so its pointer has to be checked first.
  EXPECT_FALSE(line.bblineVo);
  line.bblineVo =
      std::make_shared<BbLineVo>(SaveLineVo{"1", "2", "90", "3", newBbIdList()}.parse());
  EXPECT_EQ(line.bblineVo->rotate, 90);
}

}  // namespace
}  // namespace vmtest
