// The thirteen keypad levels, played through real taps: key labels and values, typing and
// clearing, the unlimited append, full slot boxes, wrong and right answers, the drag cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "levels/LevelTool.h"
#include "levels/keypad/KeypadTable.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Image.h"
#include "velmora/Input.h"
#include "velmora/Node.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

namespace leveltest {
namespace {

using Values = std::vector<std::string>;

enum class Boxes { Append, Three, Array };

const Values kDigits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

struct KeypadCase {
  int id;
  Boxes boxes;
  Values keys;
  /// Right answers, as the key values typed one after the other.
  std::vector<Values> accepted;
  /// Answers that look close but are wrong (the empty one is tried for every level).
  std::vector<Values> nearMisses;
  /// The picture piece the level lets the player drag aside, or "" when it has none.
  const char* cover;
};

void PrintTo(const KeypadCase& c, std::ostream* os) { *os << "GK" << c.id; }

const std::vector<KeypadCase>& cases() {
  static const std::vector<KeypadCase> all{
      {1006, Boxes::Append, kDigits, {{"3", "6"}}, {{"3", "6", "6"}, {"6", "3"}, {"3"}}, ""},
      {1014, Boxes::Append, kDigits, {{"1"}, {"1", "6"}}, {{"6", "1"}, {"1", "1", "6"}, {"6"}}, ""},
      {1016, Boxes::Append, kDigits, {{"1", "2"}}, {{"9"}, {"2", "1"}, {"1", "2", "0"}}, "Hen"},
      {1017, Boxes::Append, kDigits, {{"9", "0"}}, {{"9", "0", "0"}, {"0", "9"}}, "Magnifier"},
      {1030, Boxes::Append, kDigits, {{"1", "6"}}, {{"8"}, {"6", "1"}, {"1", "6", "0"}}, "Cloth"},
      {1053, Boxes::Append, kDigits, {{"1", "2"}}, {{"1"}, {"2", "1"}, {"1", "1", "2"}}, ""},
      {1040, Boxes::Three, kDigits, {{"9", "9", "9"}}, {{"6", "6", "6"}, {"9", "9"}}, "Cup"},
      {1064,
       Boxes::Array,
       kDigits,
       {{"1", "5", "1", "5"}},
       {{"0", "3", "1", "5"}, {"5", "1", "5", "1"}, {"1", "5", "1"}},
       "Curtain"},
      {1066,
       Boxes::Array,
       {"不", "排", "寒", "案", "春", "而", "日", "冷", "热", "绝", "站", "栗"},
       {{"不", "寒", "而", "栗"}},
       {{"不", "而", "寒", "栗"}, {"栗", "而", "寒", "不"}, {"不", "寒", "而"}},
       "Bush"},
      {1067,
       Boxes::Array,
       {"栗", "而", "站", "入", "室", "冷", "日", "春", "狼", "寒", "排", "引"},
       {{"引", "狼", "入", "室"}},
       {{"引", "入", "狼", "室"}, {"狼", "引", "入", "室"}},
       "Sheepskin"},
      {1068,
       Boxes::Array,
       {"栗", "而", "马", "入", "为", "冷", "鹿", "狼", "引", "指", "寒", "春"},
       {{"指", "鹿", "为", "马"}},
       {{"指", "马", "为", "鹿"}},
       "Branch"},
      {1069,
       Boxes::Array,
       {"车", "挡", "马", "入", "为", "臂", "鹿", "螳", "引", "狼", "寒", "指"},
       {{"螳", "臂", "挡", "车"}},
       {{"螳", "挡", "臂", "车"}},
       "Leaf"},
      {1070,
       Boxes::Array,
       {"裂", "挡", "马", "入", "地", "臂", "崩", "螳", "引", "狼", "山", "指"},
       {{"山", "崩", "地", "裂"}},
       {{"山", "地", "崩", "裂"}, {"裂", "地", "崩", "山"}},
       "Cloud"},
  };
  return all;
}

class KeypadLevelTest : public LevelFixture, public testing::WithParamInterface<KeypadCase> {
 protected:
  const KeypadCase& level() const { return GetParam(); }
  std::string field(const std::string& name) const {
    return "field:GK" + std::to_string(level().id) + "." + name;
  }
  std::string key(size_t j) const { return field("btnAry[" + std::to_string(j) + "]"); }

  void start() { ASSERT_NE(load(level().id), nullptr); }

  /// Taps the key that enters `value` (the first one, were there two).
  void press(const std::string& value) {
    for (size_t j = 0; j < level().keys.size(); ++j) {
      if (level().keys[j] != value) continue;
      actor.tap(key(j));
      return;
    }
    ADD_FAILURE() << "no key enters " << value;
  }
  void type(const Values& values) {
    for (const std::string& v : values) press(v);
  }
  /// A quick press of a key of the desktop keyboard.
  void keyboard(vm::Key k) {
    vm::Input::setKey(k, true);
    actor.frames(1);
    vm::Input::setKey(k, false);
    actor.frames(1);
  }
  void typeOnKeyboard(const Values& values) {
    for (const std::string& v : values)
      keyboard(static_cast<vm::Key>(static_cast<int>(vm::Key::Digit0) + std::stoi(v)));
  }
  bool digitKeys() const { return level().keys == kDigits; }
  void ok() { actor.tap(field("btn_ok")); }
  void clear() { actor.tap(field("btn_cancel")); }

  std::vector<std::string> boxTargets() const {
    switch (level().boxes) {
      case Boxes::Append:
        return {field("txt_da")};
      case Boxes::Three:
        return {field("txt_da1"), field("txt_da2"), field("txt_da3")};
      case Boxes::Array:
        return {field("txtdaAry[0]"), field("txtdaAry[1]"), field("txtdaAry[2]"),
                field("txtdaAry[3]")};
    }
    return {};
  }
  /// What the answer texts show, left to right.
  Values shown() {
    Values out;
    for (const std::string& target : boxTargets()) {
      vm::Node* box = node(target);
      auto* text = box ? box->getComponent<vm::Text>() : nullptr;
      out.push_back(text ? text->text : "<no text>");
    }
    return out;
  }
  /// What the answer texts should show after typing `values` (slots keep the first ones).
  Values expectedShown(const Values& values) const {
    if (level().boxes == Boxes::Append)
      return {std::accumulate(values.begin(), values.end(), std::string())};
    Values out = values;
    out.resize(boxTargets().size());
    return out;
  }
  Values empty() const { return expectedShown({}); }

  float markAlpha() { return groupAlpha(field("img_cuo")); }
  std::string markSprite() {
    return node(field("img_cuo"))->getComponent<vm::Image>()->sprite.path();
  }
  std::string labelOf(size_t j) {
    std::vector<vm::Text*> texts;
    node(key(j))->getComponentsInChildren(texts);
    return texts.empty() ? "<no label>" : texts.front()->text;
  }
};

TEST_P(KeypadLevelTest, StartsEmptyAndEachKeyShowsAndEntersItsValue) {
  start();
  EXPECT_EQ(shown(), empty());
  EXPECT_FLOAT_EQ(markAlpha(), 0);
  ASSERT_TRUE(actor.tryFind(key(level().keys.size() - 1)));
  EXPECT_FALSE(actor.tryFind(key(level().keys.size()))) << "more keys than values";
  for (size_t j = 0; j < level().keys.size(); ++j) {
    SCOPED_TRACE("key " + std::to_string(j));
    EXPECT_TRUE(actor.visible(key(j)));
    EXPECT_EQ(labelOf(j), level().keys[j]);
    actor.tap(key(j));
    EXPECT_EQ(shown(), expectedShown({level().keys[j]}));
    clear();
    EXPECT_EQ(shown(), empty());
  }
  EXPECT_EQ(successes(), 0);
}

TEST_P(KeypadLevelTest, EveryAcceptedAnswerSolvesWithTheTick) {
  for (const Values& answer : level().accepted) {
    start();
    type(answer);
    EXPECT_EQ(shown(), expectedShown(answer));
    ok();
    EXPECT_EQ(successes(), 1);
    EXPECT_FLOAT_EQ(markAlpha(), 1);
    EXPECT_EQ(markSprite(), LevelTool::kTick);
    actor.wait(1.2f);
    EXPECT_FLOAT_EQ(markAlpha(), 1) << "the tick stays";
    // OK again posts again; the level screen ignores repeats while its overlay is up.
    ok();
    EXPECT_EQ(successes(), 2);
  }
}

TEST_P(KeypadLevelTest, NearMissesShowTheCrossAndKeepTheInput) {
  start();
  std::vector<Values> misses = level().nearMisses;
  misses.push_back({});  // OK on an empty answer
  for (const Values& miss : misses) {
    SCOPED_TRACE(std::accumulate(miss.begin(), miss.end(), std::string("typed ")));
    clear();
    type(miss);
    ok();
    EXPECT_EQ(successes(), 0);
    EXPECT_GT(markAlpha(), 0.95f);  // the fade has run for the frame of the tap
    EXPECT_EQ(markSprite(), LevelTool::kCross);
    actor.wait(0.5f);
    EXPECT_GT(markAlpha(), 0.2f);
    EXPECT_LT(markAlpha(), 0.8f);
    actor.wait(0.6f);
    EXPECT_FLOAT_EQ(markAlpha(), 0);
    EXPECT_EQ(shown(), expectedShown(miss)) << "a wrong answer stays as typed";
  }
  // After all that, the right answer still solves.
  clear();
  type(level().accepted.front());
  ok();
  EXPECT_EQ(successes(), 1);
}

TEST_P(KeypadLevelTest, FullBoxesIgnoreFurtherKeysAndAppendHasNoLimit) {
  start();
  Values typed;
  for (int i = 0; i < 15; ++i) typed.push_back(level().keys[(i * 7 + 3) % level().keys.size()]);
  type(typed);
  // Append: all fifteen in order. Slots: the first three or four, the rest ignored.
  EXPECT_EQ(shown(), expectedShown(level().boxes == Boxes::Append
                                       ? typed
                                       : Values(typed.begin(), typed.begin() + empty().size())));
  clear();
  EXPECT_EQ(shown(), empty());
  type(level().accepted.front());
  ok();
  EXPECT_EQ(successes(), 1);
}

TEST_P(KeypadLevelTest, TheKeyboardTypesAsTheKeysAreTapped) {
  start();
  if (!digitKeys()) {
    // The idiom levels have no digit keys: the number keys type nothing there.
    for (int d = 0; d < 10; ++d)
      keyboard(static_cast<vm::Key>(static_cast<int>(vm::Key::Digit0) + d));
    EXPECT_EQ(shown(), empty());
    return;
  }
  const Values& answer = level().accepted.front();
  Values wrong = level().nearMisses.front();
  typeOnKeyboard(wrong);
  EXPECT_EQ(shown(), expectedShown(wrong));
  keyboard(vm::Key::Backspace);
  EXPECT_EQ(shown(), empty());
  typeOnKeyboard(answer);
  EXPECT_EQ(shown(), expectedShown(answer));
  EXPECT_EQ(successes(), 0);
  keyboard(vm::Key::Enter);
  EXPECT_EQ(successes(), 1);
  EXPECT_EQ(markSprite(), LevelTool::kTick);
}

TEST_P(KeypadLevelTest, AKeyCoveredWhereAFingerWouldTapItIgnoresItsNumberKey) {
  if (!digitKeys()) GTEST_SKIP() << "no digit keys";
  start();
  // A picture laid over the key of 7, as a dialog or the solved level's cover would be.
  vm::Node* seven = node(key(7));
  ASSERT_NE(seven, nullptr);
  auto cover = vm::Node::create("Cover", true);
  cover->setParent(stage_->level());
  cover->addComponent<vm::Image>();
  cover->setWorldPosition(seven->worldBounds().center());
  cover->setSizeDelta({200, 200});
  actor.frames(1);
  keyboard(vm::Key::Digit7);
  keyboard(vm::Key::Digit1);
  EXPECT_EQ(shown(), expectedShown({"1"}));
}

TEST_P(KeypadLevelTest, OnlyLevelsWithACoverFollowTheFingerWhenDragged) {
  const vm::TypeInfo* type = vm::TypeRegistry::find("GK" + std::to_string(level().id));
  ASSERT_NE(type, nullptr);
  std::string cover = level().cover;
  EXPECT_EQ(type->method("moveDragYun") != nullptr, !cover.empty());
  if (cover.empty()) return;

  start();
  vm::Node* piece = node("@" + cover);
  ASSERT_NE(piece, nullptr);
  vm::Vec2 from = actor.point("@" + cover);
  vm::Vec2 to{from.x - 90, from.y + 60};
  actor.drag(from, to, 0.3f);
  EXPECT_NEAR(piece->worldPosition().x, to.x, 0.5f);
  EXPECT_NEAR(piece->worldPosition().y, to.y, 0.5f);
  EXPECT_EQ(successes(), 0);
  EXPECT_EQ(shown(), empty()) << "dragging types nothing";
}

INSTANTIATE_TEST_SUITE_P(Levels, KeypadLevelTest, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<KeypadCase>& info) {
                           return "GK" + std::to_string(info.param.id);
                         });

// The cases above are written from the puzzles, not copied from the table: every row of the
// table must have one, so a new keypad level comes with its test row.
TEST(KeypadTable, EveryRowIsRegisteredAsItsLevelAndHasATestCase) {
  std::vector<int> rows, tested;
  for (const KeypadRow& row : KeypadTable::rows()) {
    rows.push_back(row.id);
    const vm::TypeInfo* info = vm::TypeRegistry::find("GK" + std::to_string(row.id));
    ASSERT_NE(info, nullptr) << row.id;
    EXPECT_TRUE(info->isA("LevelScript")) << row.id;
    EXPECT_EQ(KeypadTable::find(row.id), &row);
  }
  for (const KeypadCase& c : cases()) tested.push_back(c.id);
  std::sort(rows.begin(), rows.end());
  std::sort(tested.begin(), tested.end());
  EXPECT_EQ(rows, tested);
  EXPECT_EQ(KeypadTable::find(1001), nullptr);
}

// 1069 asks for the idiom the picture shows, so the mantis must be seen standing up to the
// cart: its head and raised forelegs (the top right of its picture) peek out beside the leaf,
// which hides only its body.
class Level1069Picture : public LevelFixture {};

TEST_F(Level1069Picture, TheMantisRaisesItsArmsInSight) {
  ASSERT_NE(load(1069), nullptr);
  vm::Rect mantis = node("@Mantis")->worldBounds();
  vm::Rect arms{mantis.x + 0.55f * mantis.w, mantis.y + 0.6f * mantis.h, 0.4f * mantis.w,
                0.36f * mantis.h};
  vm::Rect leaf = node("@Leaf")->worldBounds();
  bool covered = arms.x < leaf.x + leaf.w && leaf.x < arms.x + arms.w && arms.y < leaf.y + leaf.h &&
                 leaf.y < arms.y + arms.h;
  EXPECT_FALSE(covered);
}

}  // namespace
}  // namespace leveltest
