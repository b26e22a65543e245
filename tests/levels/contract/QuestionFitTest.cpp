// Every text of every level fits the box it is laid out in: a question that wraps past its box
// runs over the edge of the panel drawn behind it, a label past its key is cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/support/CatalogueIds.h"
#include "levels/support/LevelFixture.h"
#include "velmora/Node.h"
#include "velmora/Text.h"

namespace leveltest {
namespace {

class QuestionFitTest : public LevelFixture, public testing::WithParamInterface<int> {};

void collectTexts(vm::Node* node, std::vector<vm::Text*>& out) {
  if (auto* text = node->getComponent<vm::Text>()) out.push_back(text);
  for (auto& child : node->children()) collectTexts(child.get(), out);
}

/// The height of one line of `text`'s font, leading included.
float lineHeight(vm::Text* text) {
  std::string kept = text->text;
  text->text = "一";
  float h = text->preferredSize().y;
  text->text = kept;
  return h;
}

// A line's leading may reach past a tight box (a digit on a key) without a glyph leaving it;
// a text that wraps must fit all its lines.
TEST_P(QuestionFitTest, EveryTextFitsItsBox) {
  vm::Node* level = load(GetParam());
  ASSERT_NE(level, nullptr);
  std::vector<vm::Text*> texts;
  collectTexts(level, texts);
  for (vm::Text* text : texts) {
    if (text->text.empty()) continue;
    vm::Vec2 need = text->preferredSize();
    vm::Vec2 box = text->node()->size();
    bool oneLine = need.y < 1.5f * lineHeight(text);
    EXPECT_LE(need.x, box.x) << text->node()->path() << ": " << text->text;
    EXPECT_LE(oneLine ? static_cast<float>(text->fontSize) : need.y, box.y)
        << text->node()->path() << ": " << text->text;
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, QuestionFitTest, testing::ValuesIn(catalogueLevelIds()),
                         [](const testing::TestParamInfo<int>& info) {
                           return "GK" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace leveltest
