// The shorthands that keep hand-written templates short: "Decor" images, text styles and field
// overrides on nested instances; and what a template gets told when it misuses them.
#include <gtest/gtest.h>

#include "unit/core_engine/LogCapture.h"
#include "unit/core_engine/TemplateFixture.h"
#include "velmora/Engine.h"
#include "velmora/Image.h"
#include "velmora/Text.h"

using namespace vm;

namespace vmtest {
namespace {

// The two styles set different fields on purpose. "title" says nothing of wrap or alignment, and
// "label" says nothing of bold or color, so a test can tell which style a value came from. Adding
// a field to one of them changes what the layering tests below prove.
constexpr const char* kSheet = R"({
  "title": {"fontSize": 44, "bold": true, "color": "#5A3E2B", "raycastTarget": false},
  "label": {"fontSize": 30, "alignment": 3, "wrap": false, "raycastTarget": false}
})";

// A card: a picture with a caption, and a badge that is itself a nested template.
constexpr const char* kBadge = R"({
  "name": "Badge", "components": [{"type": "Decor", "sprite": "img/test/dot"}],
  "children": [{"name": "Count", "components": [{"type": "Text", "style": "label", "text": "0"}]}]
})";
// The CoreLink target is a path from the card's own root, which is what lets two copies of the
// card in one tree each link to their own Caption. The badge is nested without a name, so it keeps
// "Badge" from its template and overrides can reach its text as "Badge/Count".
constexpr const char* kCard = R"({
  "name": "Card", "rect": {"size": [200, 300]},
  "components": [{"type": "Image", "sprite": "img/test/dot"}, {"type": "CoreLink", "target": "Caption"}],
  "children": [
    {"name": "Caption", "components": [{"type": "Text", "style": "title", "text": "?"}]},
    {"template": "prefab/test/Badge"}
  ]
})";

// Adds an image, the shared style sheet and two prefabs to the base fixture's directory, so that a
// test can use shorthands by load path.
class TemplateShorthands : public TemplateFixture {
 protected:
  // The base SetUp has to come first: it sets dir, which write() puts in front of each path, and
  // it points the engine's resource directory there.
  void SetUp() override {
    TemplateFixture::SetUp();
    write("img/test/dot.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="8"></svg>)");
    write("style/text.json", kSheet);
    write("prefab/test/Badge.json", kBadge);
    write("prefab/test/Card.json", kCard);
  }
  // Checks the template before building it, so a typo in a test's JSON shows up as a listed
  // problem and not as a puzzling field value later. It returns a value, which rules out ASSERT
  // macros here; callers therefore test the result for null themselves.
  std::shared_ptr<Node> build(const std::string& json) {
    EXPECT_EQ(vm::Templates::checkText(json, "test/shorthand"), std::vector<std::string>{});
    auto copy = vm::Templates::instantiateText(json, "test/shorthand");
    EXPECT_NE(copy, nullptr);
    return copy;
  }
  // Gives null both for a missing node and for a node without a Text. The pointer does not own
  // anything, so the caller has to keep the shared_ptr to the root while using it.
  static Text* text(Node* root, const std::string& path) {
    Node* n = root->find(path);
    return n ? n->getComponent<Text>() : nullptr;
  }
};

// Three nodes separate the cases: Decor with its default, Decor with raycastTarget set by hand,
// and a plain Image, whose default is true.
TEST_F(TemplateShorthands, DecorIsAnImageThatLetsTheFingerThrough) {
  auto root = build(R"({"name": "Root", "children": [
      {"name": "Plain", "components": [{"type": "Decor", "sprite": "img/test/dot", "color": "#FF0000"}]},
      {"name": "Caught", "components": [{"type": "Decor", "raycastTarget": true}]},
      {"name": "Button", "components": [{"type": "Image"}]}]})");
  ASSERT_NE(root, nullptr);
  auto* plain = root->find("Plain")->getComponent<Image>();
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->raycastTarget);
  // The path stays as the template wrote it, without the extension of the file img/test/dot.svg.
  EXPECT_EQ(plain->sprite.path(), "img/test/dot");
  EXPECT_NEAR(plain->color.g, 0, 1e-6f);
  // Decor leaves no type of its own behind: the component is an Image and says so, which is why
  // getComponent<Image> finds it.
  EXPECT_EQ(plain->typeName(), "Image");
  // A value written in the component wins over the one Decor brings.
  EXPECT_TRUE(root->find("Caught")->getComponent<Image>()->raycastTarget);
  EXPECT_TRUE(root->find("Button")->getComponent<Image>()->raycastTarget);
}

// Three layers are told apart here: the component's defaults, the fields of the style, and the
// values written next to "style". Later layers win field by field. The root's "styles" block adds
// "big" and redefines "label" for this template.
TEST_F(TemplateShorthands, TextStylesSetFieldsThatTheComponentsOwnValuesOverride) {
  auto root = build(R"({"name": "Root",
    "styles": {"label": {"fontSize": 20, "color": "#00FF00"}, "big": {"fontSize": 80}},
    "children": [
      {"name": "Title", "components": [{"type": "Text", "style": "title", "text": "题目"}]},
      {"name": "Loud", "components": [{"type": "Text", "style": "title", "fontSize": 50, "bold": false}]},
      {"name": "Local", "components": [{"type": "Text", "style": "label"}]},
      {"name": "Big", "components": [{"type": "Text", "style": "big"}]}]})");
  ASSERT_NE(root, nullptr);
  Text* title = text(root.get(), "Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "题目");
  EXPECT_EQ(title->fontSize, 44);
  EXPECT_TRUE(title->bold);
  EXPECT_FALSE(title->raycastTarget);
  // The red byte of #5A3E2B is 0x5A, or 90, so the channel is 90 / 255, about 0.353.
  EXPECT_NEAR(title->color.r, 0x5A / 255.0f, 1e-3f);
  Text* loud = text(root.get(), "Loud");
  // The size 50 and the plain weight come from the component, against 44 and bold in "title".
  // raycastTarget is not written there, so the style's false remains.
  EXPECT_EQ(loud->fontSize, 50);
  EXPECT_FALSE(loud->bold);
  EXPECT_FALSE(loud->raycastTarget);
  // A template's own style of the same name replaces the shared one whole.
  Text* local = text(root.get(), "Local");
  EXPECT_EQ(local->fontSize, 20);
  EXPECT_NEAR(local->color.g, 1, 1e-6f);
  // The shared "label" sets wrap to false and alignment to 3. Had the two styles been merged, both
  // would show here; instead the Text defaults hold.
  EXPECT_TRUE(local->wrap);
  EXPECT_EQ(local->alignment, TextAlign::MiddleCenter);
  EXPECT_EQ(text(root.get(), "Big")->fontSize, 80);
}

// Tells a cached sheet from a fresh one by changing the file between builds: size 44 means the old
// sheet, 12 the new one.
TEST_F(TemplateShorthands, TheSharedSheetIsReadOnceUntilTheCacheIsCleared) {
  const std::string json =
      R"({"name": "Root", "components": [{"type": "Text", "style": "title"}]})";
  // This copy is not inspected. It is built so that the sheet has been read before the file
  // changes; without it the second build would be the first to read and would get 12.
  auto first = vm::Templates::instantiateText(json, "test/once");
  write("style/text.json", R"({"title": {"fontSize": 12}})");
  auto second = vm::Templates::instantiateText(json, "test/once");
  EXPECT_EQ(second->getComponent<Text>()->fontSize, 44);
  // Without this call the third copy would also get 44, as the second one did. A test that
  // rewrites the sheet after it has been used must clear the cache too.
  vm::Templates::clearCache();
  auto third = vm::Templates::instantiateText(json, "test/once");
  EXPECT_EQ(third->getComponent<Text>()->fontSize, 12);
}

// The four overrides cover a direct child, a node inside the badge nested in the card, the card's
// root, and a reference. A second card without overrides shows that they change the copy and not
// the cached template.
TEST_F(TemplateShorthands, OverridesSetFieldsInsideANestedCopy) {
  auto root = build(R"({"name": "Root", "children": [
    {"name": "Target"},
    {"template": "prefab/test/Card", "name": "First", "overrides": [
      {"node": "Caption", "type": "Text", "text": "甲", "fontSize": 60},
      {"node": "Badge/Count", "type": "Text", "style": "title", "text": "3"},
      {"type": "Image", "color": "#0000FF"},
      {"type": "CoreLink", "target": "Target"}]},
    {"template": "prefab/test/Card", "name": "Second"}]})");
  ASSERT_NE(root, nullptr);
  Text* caption = text(root.get(), "First/Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text, "甲");
  EXPECT_EQ(caption->fontSize, 60);
  EXPECT_TRUE(caption->bold);  // the rest stays as the nested template's style made it
  // Two levels down, and with a style: the style's fields, then the override's own.
  Text* count = text(root.get(), "First/Badge/Count");
  EXPECT_EQ(count->text, "3");
  // The badge's "label" made this 30. The override's style is laid over the finished node and
  // brings 44 and bold, and then the override's own text "3" replaces the "0".
  EXPECT_EQ(count->fontSize, 44);
  EXPECT_TRUE(count->bold);
  EXPECT_FALSE(count->wrap);  // from the nested template's "label", which "title" leaves alone
  // No node path: the copy's root. References are paths from the outer template's root.
  auto* image = root->find("First")->getComponent<Image>();
  EXPECT_NEAR(image->color.b, 1, 1e-6f);
  EXPECT_NEAR(image->color.r, 0, 1e-6f);
  // "Target" is looked up from Root, where it is a sibling of First. Looked up from the card it
  // would not be found, while the card's own "Caption" would.
  EXPECT_EQ(root->find("First")->getComponent<Link>()->target.get(), root->find("Target"));
  // The other copy is untouched.
  EXPECT_EQ(text(root.get(), "Second/Caption")->text, "?");
  // Here "label" alone has been applied, so the size is its 30.
  EXPECT_EQ(text(root.get(), "Second/Badge/Count")->fontSize, 30);
  // The second card's link still leads to its own Caption, not to Target and not to the first
  // card's Caption.
  EXPECT_EQ(root->find("Second")->getComponent<Link>()->target.get(), root->find("Second/Caption"));
}

// One faulty template and the text its report must contain. The name also becomes part of the
// test's name, so it has to be unique in the list and made of letters, digits or underscores.
struct MisuseCase {
  const char* name;
  std::string json;
  std::vector<std::string> expected;  // all in one reported problem, with the template name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MisuseCase. It keeps failure output to the case's name instead of a dump of the whole struct.
void PrintTo(const MisuseCase& c, std::ostream* os) { *os << c.name; }

// Wraps one or more comma-separated override objects in a template. The card sits two levels down,
// so a report has to give the path "Deck/Card1" and not just the name of the copy.
std::string card(const std::string& overrides) {
  return R"({"name": "Root", "children": [{"name": "Deck", "children": [
      {"template": "prefab/test/Card", "name": "Card1", "overrides": [)" +
         overrides + "]}]}]}";
}

// Both arguments are pasted in as raw JSON. textFields follows a comma and so must not be empty;
// rootExtra follows the root's name and so has to start with a comma of its own. For example,
// "style": 4 ends up as {"type": "Text", "style": 4} on the node Panel.
std::string caption(const std::string& textFields, const std::string& rootExtra = "") {
  return R"({"name": "Root")" + rootExtra +
         R"(, "children": [{"name": "Panel", "components": [{"type": "Text", )" + textFields +
         "}]}]}";
}

class MisusedShorthands : public TemplateShorthands,
                          public ::testing::WithParamInterface<MisuseCase> {};

// Runs one case twice: first through checkText, which returns the problems, then through
// instantiateText, which logs them and still has to return a copy.
TEST_P(MisusedShorthands, AreReportedWithTemplateAndNodePath) {
  const MisuseCase& c = GetParam();
  const std::string name = "test/misuse";
  std::vector<std::string> problems;
  ASSERT_NO_THROW(problems = vm::Templates::checkText(c.json, name));
  bool matched = false;
  for (const std::string& p : problems) {
    // rfind with position 0 can match at the start alone, so this is a prefix test: the problem
    // must open with "test/misuse ". The expected parts may then stand anywhere in it. They must
    // all be in the same problem; parts spread over two problems do not count.
    bool all = p.rfind(name + " ", 0) == 0;
    for (const std::string& part : c.expected) all = all && p.find(part) != std::string::npos;
    matched = matched || all;
  }
  EXPECT_TRUE(matched) << "no problem has all of the expected parts; got:\n"
                       << ::testing::PrintToString(problems);
  // The copy is still built and runs.
  LogCapture log;
  std::shared_ptr<Node> copy;
  ASSERT_NO_THROW(copy = vm::Templates::instantiateText(c.json, name));
  ASSERT_NE(copy, nullptr);
  // The capture starts after checkText has run, so the errors counted here come from building the
  // copy.
  EXPECT_GE(log.count(LogKind::Error), 1);
  // Putting the copy on the canvas and running a frame lets its components work with whatever
  // fields the faulty template left them.
  copy->setParent(Engine::instance().canvas());
  frames(1);
}

// The expected paths follow a pattern. A fault inside a style is reported at <root>, where
// "styles" stand, and not at the Text that uses the style. An override is reported at the nested
// copy, such as Deck/Card1, while its node or type is not yet settled; once both are, the path
// goes on to the node, such as Deck/Card1/Caption.
INSTANTIATE_TEST_SUITE_P(
    Engine, MisusedShorthands,
    ::testing::Values(
        MisuseCase{"UnknownStyle",
                   caption(R"("style": "titel")"),
                   {"Panel: ", "unknown text style \"titel\""}},
        MisuseCase{"StyleNotAName", caption(R"("style": 4)"), {"Panel: ", "\"style\" must be"}},
        MisuseCase{"StyleOnAnImage",
                   R"({"name": "Root", "components": [{"type": "Image", "style": "title"}]})",
                   {"<root>: ", "Image takes no style"}},
        MisuseCase{"LocalStyleWithUnknownField",
                   caption(R"("style": "mine")", R"(, "styles": {"mine": {"size": 3}})"),
                   {"<root>: ", "style \"mine\"", "Text has no field size"}},
        MisuseCase{"LocalStyleWithWrongValueType",
                   caption(R"("style": "mine")", R"(, "styles": {"mine": {"fontSize": "big"}})"),
                   {"<root>: ", "style \"mine\"", "Text.fontSize", "expected an integer"}},
        MisuseCase{"StylesNotAnObject",
                   caption(R"("text": "")", R"(, "styles": ["title"])"),
                   {"<root>: ", "text styles must be an object"}},
        MisuseCase{"StylesBelowTheRoot",
                   R"({"name": "Root", "children": [{"name": "Panel", "styles": {}}]})",
                   {"Panel: ", "\"styles\" belong on the template's root"}},
        MisuseCase{"OverridePathNotInTheCopy",
                   card(R"({"node": "Captoin", "type": "Text", "text": "x"})"),
                   {"Deck/Card1: ", "no node \"Captoin\"", "prefab/test/Card"}},
        MisuseCase{"OverrideOfAComponentTheNodeLacks",
                   card(R"({"node": "Caption", "type": "Image", "color": "#FFFFFF"})"),
                   {"Deck/Card1/Caption: ", "override: the node has no Image"}},
        MisuseCase{"OverrideWithWrongFieldType",
                   card(R"({"node": "Caption", "type": "Text", "fontSize": "big"})"),
                   {"Deck/Card1/Caption: ", "override: Text.fontSize", "expected an integer"}},
        MisuseCase{"OverrideWithUnknownField",
                   card(R"({"node": "Caption", "type": "Text", "txt": "x"})"),
                   {"Deck/Card1/Caption: ", "override: Text has no field txt"}},
        MisuseCase{"OverrideWithUnknownType",
                   card(R"({"node": "Caption", "type": "Txet"})"),
                   {"Deck/Card1/Caption: ", "override: unknown component type Txet"}},
        MisuseCase{"OverrideWithUnknownStyle",
                   card(R"({"node": "Caption", "type": "Text", "style": "nope"})"),
                   {"Deck/Card1/Caption: ", "override: unknown text style \"nope\""}},
        MisuseCase{
            "OverrideReferenceNotFound",
            card(R"({"type": "CoreLink", "target": "Deck/Nothing"})"),
            {"Deck/Card1: ", "override: CoreLink.target", "no node at path \"Deck/Nothing\""}},
        MisuseCase{"OverrideWithoutAType",
                   card(R"({"node": "Caption", "text": "x"})"),
                   {"Deck/Card1: ", "override: needs a \"type\""}},
        MisuseCase{"OverrideNodeNotAString",
                   card(R"({"node": 1, "type": "Text"})"),
                   {"Deck/Card1: ", "\"node\" must be a path"}},
        MisuseCase{
            "OverridesNotAList",
            R"({"name": "Root", "children": [{"template": "prefab/test/Card", "overrides": {}}]})",
            {"Card: ", "\"overrides\" must be a list"}},
        MisuseCase{"OverridesWithoutATemplate",
                   R"({"name": "Root", "children": [{"name": "Plain", "overrides": []}]})",
                   {"Plain: ", "\"overrides\" need a \"template\""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Faults in the sheet are judged field by field: "title" has one good field and two bad ones, and
// "flat" is no style at all.
TEST_F(TemplateShorthands, ABrokenSharedSheetIsReportedAndItsGoodStylesStillServe) {
  write("style/text.json", R"({"title": {"fontSize": 40, "colour": "#FFFFFF", "bold": "yes"},
                               "flat": 3})");
  // Drops whatever sheet may have been read before, so that the check sees the text just written.
  vm::Templates::clearCache();
  auto problems = vm::Templates::checkStyles();
  // Matches a problem that starts with the sheet's load path and contains the part, whatever its
  // place in the list.
  auto has = [&](const std::string& part) {
    for (auto& p : problems)
      if (p.rfind("style/text: ", 0) == 0 && p.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("style \"title\": Text has no field colour"))
      << ::testing::PrintToString(problems);
  EXPECT_TRUE(has("style \"title\": Text.bold: expected a boolean"));
  EXPECT_TRUE(has("style \"flat\": must be an object"));
  auto copy = vm::Templates::instantiateText(
      R"({"name": "Root", "components": [{"type": "Text", "style": "title"}]})", "test/sheet");
  ASSERT_NE(copy, nullptr);
  // The good field of the faulty style is applied. The value "yes" is not turned into true, so
  // bold stays at false.
  EXPECT_EQ(copy->getComponent<Text>()->fontSize, 40);
  EXPECT_FALSE(copy->getComponent<Text>()->bold);
}

TEST_F(TemplateShorthands, AnUnreadableSharedSheetIsNamedWhereAStyleIsMissing) {
  // The text stops after the key, so the parse fails and no style can be had from it.
  write("style/text.json", "{\"title\": ");
  vm::Templates::clearCache();
  auto sheet = vm::Templates::checkStyles();
  ASSERT_EQ(sheet.size(), 1u);
  EXPECT_EQ(sheet[0], "style/text: not valid JSON");
  // The template itself is sound, so the missing style is a follow-on error. The message carries
  // the cause in brackets, and exactly one problem is expected: the sheet's failure does not get
  // an entry of its own here.
  auto problems = vm::Templates::checkText(caption(R"("style": "title")"), "test/sheet");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "test/sheet Panel: unknown text style \"title\" (style/text: not valid JSON)");
}

}  // namespace
}  // namespace vmtest
