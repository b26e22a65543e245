// Field values, references, lists, nested templates and bindings of a template copy.
#include <gtest/gtest.h>

#include "unit/core_engine/LogCapture.h"
#include "unit/core_engine/Probe.h"
#include "unit/core_engine/TemplateFixture.h"
#include "velmora/Engine.h"

using namespace vm;

namespace vmtest {
namespace {

// A row that works by itself: its link and its binding both lead to its own Cell. The values of
// "rect" differ from those Level gives to Row1, so a test can see which of the two won.
constexpr const char* kRow = R"({
  "name": "Row",
  "rect": {"anchor": [0, 1], "pivot": [0, 1], "size": [300, 40], "pos": [5, 5]},
  "components": [{"type": "CoreLink", "target": "Cell",
                  "onFire": [{"target": "Cell", "type": "CoreReceiver", "method": "hit", "arg": ""}]}],
  "children": [{"name": "Cell", "components": [{"type": "CoreReceiver"}]}]
})";

// Sets each field of Fields once and nests Row twice, first with a new name, position, active
// state and an added component, then with no changes. The second "onFire" entry gives neither type
// nor argument: the method is found by its name, and the event's own arguments are passed on.
constexpr const char* kLevel = R"({
  "name": "Level",
  "components": [{
    "type": "CoreFields", "flag": true, "count": 7, "speed": 2.5, "label": "你好", "offset": [3, -4],
    "tint": "#ff000080", "mode": 2, "icon": "img/test/dot",
    "target": "Panel/Leaf", "receiver": "Receiver",
    "nodes": ["", "Panel", "Panel/Leaf"], "numbers": [1, 2, 3], "words": ["a", "b"],
    "receivers": ["Receiver", {"node": "Row1/Cell", "type": "CoreReceiver"}],
    "onFire": [{"target": "Receiver", "type": "CoreReceiver", "method": "hit", "arg": "Panel/Leaf"},
               {"target": "Receiver", "method": "take"}]
  }],
  "children": [
    {"name": "Panel", "rect": {"anchor": [0.5, 0], "size": [200, 80], "pos": [0, 40]},
     "children": [{"name": "Leaf", "transform": {"pos": [1, 2], "rotation": 30, "scale": 2}}]},
    {"name": "Receiver", "components": [{"type": "CoreReceiver"}]},
    {"template": "prefab/test/Row", "name": "Row1", "active": false, "rect": {"pos": [10, 20]},
     "components": [{"type": "CoreProbe", "tag": "added"}]},
    {"template": "prefab/test/Row"}
  ]
})";

// This class hides vm::Templates in spite of the using directive, so calls to the engine's class
// have to keep their vm:: prefix here.
class Templates : public TemplateFixture {
 protected:
  // Level names Row and the image by load path, so all three files have to be in place before a
  // test checks or builds it.
  void SetUp() override {
    TemplateFixture::SetUp();
    write("img/test/dot.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="8"></svg>)");
    write("prefab/test/Row.json", kRow);
    write("prefab/test/Level.json", kLevel);
  }
};

// The same text is checked by load path and as inline text. If this test fails too, look for the
// fault in the template or the checker before the tests that build copies.
TEST_F(Templates, CompleteTemplateChecksClean) {
  EXPECT_EQ(vm::Templates::check("prefab/test/Level"), std::vector<std::string>{});
  EXPECT_EQ(vm::Templates::checkText(kLevel, "inline/Level"), std::vector<std::string>{});
}

// Takes each simple field through its conversion from JSON, then the layout of a "rect" node and
// of a "transform" node.
TEST_F(Templates, PrimitivesSpritesAndLayout) {
  LogCapture log;
  Node* root = vm::Templates::instantiate("prefab/test/Level", Engine::instance().canvas());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(log.count(LogKind::Error), 0);
  auto* f = root->getComponent<Fields>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->count, 7);
  EXPECT_FLOAT_EQ(f->speed, 2.5f);
  EXPECT_EQ(f->label, "你好");
  EXPECT_EQ(f->offset, (Vec2{3, -4}));
  EXPECT_NEAR(f->tint.r, 1, 1e-6f);
  EXPECT_NEAR(f->tint.g, 0, 1e-6f);
  // The fourth byte of #ff000080 is the alpha: 0x80 is 128, which gives about 0.502.
  EXPECT_NEAR(f->tint.a, 128 / 255.0f, 1e-3f);
  // The template holds the number 2, which is the value of Auto.
  EXPECT_EQ(f->mode, Mode::Auto);
  EXPECT_TRUE(f->icon.valid());
  EXPECT_EQ(f->icon.path(), "img/test/dot");
  // The size comes from the width and height of the SVG that SetUp wrote.
  EXPECT_EQ(f->icon.nativeSize(), (Vec2{12, 8}));
  Node* panel = root->find("Panel");
  EXPECT_EQ(panel->rect().anchorMin, (Vec2{0.5f, 0}));
  EXPECT_EQ(panel->sizeDelta(), (Vec2{200, 80}));
  EXPECT_EQ(panel->anchoredPosition(), (Vec2{0, 40}));
  Node* leaf = root->find("Panel/Leaf");
  // Leaf has a "transform" where Panel has a "rect", and that makes it a plain node without
  // anchors or a size.
  EXPECT_FALSE(leaf->isRect());
  EXPECT_EQ(leaf->localPosition(), (Vec2{1, 2}));
  EXPECT_EQ(leaf->localRotation(), 30);
  // A single number for the scale counts for both axes.
  EXPECT_EQ(leaf->localScale(), (Vec2{2, 2}));
}

// Builds Level twice, since with one copy a reference into the cached template or into another
// copy could go unnoticed.
TEST_F(Templates, ReferencesAndListsResolveByPathInsideTheCopy) {
  Node* root = vm::Templates::instantiate("prefab/test/Level", Engine::instance().canvas());
  Node* second = vm::Templates::instantiate("prefab/test/Level", Engine::instance().canvas());
  ASSERT_TRUE(root && second);
  auto* f = root->getComponent<Fields>();
  EXPECT_EQ(f->target.get(), root->find("Panel/Leaf"));
  EXPECT_EQ(f->receiver.get(), root->find("Receiver")->getComponent<Receiver>());
  ASSERT_EQ(f->nodes.size(), 3u);
  EXPECT_EQ(f->nodes[0].get(), root);
  EXPECT_EQ(f->nodes[1].get(), root->find("Panel"));
  EXPECT_EQ(f->nodes[2].get(), root->find("Panel/Leaf"));
  EXPECT_EQ(f->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f->words, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(f->receivers.size(), 2u);
  // This entry was written as an object with node and type, the other as a bare path. One list may
  // mix both forms, and the path may lead into a nested template.
  EXPECT_EQ(f->receivers[1].get(), root->find("Row1/Cell")->getComponent<Receiver>());
  // Each copy points into itself.
  EXPECT_EQ(second->getComponent<Fields>()->target.get(), second->find("Panel/Leaf"));
}

TEST_F(Templates, NestedTemplateWithOverrides) {
  // The journal is shared by all probes in the process, so entries from earlier tests have to go
  // before it can be expected to stay empty.
  Probe::journal().clear();
  Node* root = vm::Templates::instantiate("prefab/test/Level", Engine::instance().canvas());
  Node* row1 = root->find("Row1");
  ASSERT_NE(row1, nullptr);
  EXPECT_FALSE(row1->activeSelf());
  // Level moves the row from (5, 5) to (10, 20).
  EXPECT_EQ(row1->anchoredPosition(), (Vec2{10, 20}));
  // Keys the override leaves out keep the nested template's values.
  EXPECT_EQ(row1->sizeDelta(), (Vec2{300, 40}));
  EXPECT_EQ(row1->rect().anchorMin, (Vec2{0, 1}));
  EXPECT_EQ(row1->rect().pivot, (Vec2{0, 1}));
  EXPECT_NE(row1->getComponent<Probe>(), nullptr);
  EXPECT_TRUE(Probe::journal().empty());  // the override made the row inactive
  // The nested template's own references resolve inside the nested copy.
  auto* link = row1->getComponent<Link>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->target.get(), row1->find("Cell"));
  // Asserted before the list is indexed below; a missing binding would otherwise be read out of
  // bounds.
  ASSERT_EQ(link->onFire.bindings.size(), 1u);
  EXPECT_EQ(link->onFire.bindings[0].target.get(), row1->find("Cell")->getComponent<Receiver>());
  // The fixed argument is the nested row and not Level's root, so it too was resolved from the
  // nested copy.
  EXPECT_EQ(link->onFire.bindings[0].fixedArg.get(), row1);
  // A plain instance keeps the nested template's own name and layout.
  Node* row = root->find("Row");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->anchoredPosition(), (Vec2{5, 5}));
  EXPECT_TRUE(row->activeSelf());
}

TEST_F(Templates, BindingsPassAFixedNodeOrTheEventArguments) {
  Node* root = vm::Templates::instantiate("prefab/test/Level", Engine::instance().canvas());
  auto* f = root->getComponent<Fields>();
  auto* receiver = root->find("Receiver")->getComponent<Receiver>();
  ASSERT_EQ(f->onFire.bindingCount(), 2u);
  // Both bindings see the same two values. The first has a fixed argument and passes Leaf instead
  // of them; the second passes 7 and "x" on to take. The calls are recorded in the order the
  // template lists the bindings.
  f->onFire.invoke({Value(7), Value(std::string("x"))});
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"hit Leaf", "take 7 x"}));
  // The nested row's binding calls with the row itself.
  Node* row = root->find("Row");
  // The 3 goes nowhere: a binding with a fixed argument drops the event's values.
  row->getComponent<Link>()->onFire.invoke({Value(3)});
  EXPECT_EQ(row->find("Cell")->getComponent<Receiver>()->calls,
            (std::vector<std::string>{"hit Row"}));
}

// Both bindings of onFire lead to the node that is destroyed, so the call at the end meets two
// dead targets.
TEST_F(Templates, BindingToADestroyedTargetDoesNothing) {
  Node* root = vm::Templates::instantiate("prefab/test/Level", Engine::instance().canvas());
  auto* f = root->getComponent<Fields>();
  Node::destroy(root->find("Receiver"));
  frames(1);
  EXPECT_FALSE(f->receiver);
  f->onFire.invoke({Value(1)});  // must not reach the freed receiver
}

}  // namespace
}  // namespace vmtest

namespace vmtest {
namespace {

// 20 000 nested children used to overflow the compiler's stack.
TEST_F(Templates, DeepNestingIsRefusedNamingTheTemplate) {
  // Each level opens an object and an array, so 20 000 nodes make JSON about 40 000 deep. The text
  // is well formed, with a closing pair for each level, so depth is the one reason to refuse it.
  std::string deep;
  const int levels = 20000;
  for (int i = 0; i < levels; ++i) deep += R"({"name":"n","children":[)";
  deep += R"({"name":"leaf"})";
  for (int i = 0; i < levels; ++i) deep += "]}";
  write("prefab/test/Deep.json", deep);
  auto problems = vm::Templates::check("prefab/test/Deep");
  ASSERT_EQ(problems.size(), 1u);
  // Compares the start of the message and leaves the bound itself open, so the limit may change
  // without touching this test.
  EXPECT_EQ(problems[0].rfind("prefab/test/Deep: JSON nested deeper than", 0), 0u) << problems[0];
  // Unlike a template with a wrong field, this one yields no copy at all.
  EXPECT_EQ(vm::Templates::instantiateText(deep, "inline/Deep"), nullptr);
  // A hundred levels is well inside the bound.
  std::string fine;
  // A hundred nodes plus the leaf come to 201 levels of JSON, since each node counts twice.
  for (int i = 0; i < 100; ++i) fine += R"({"name":"n","children":[)";
  fine += R"({"name":"leaf"})";
  for (int i = 0; i < 100; ++i) fine += "]}";
  EXPECT_EQ(vm::Templates::checkText(fine, "inline/Fine"), std::vector<std::string>{});
}

}  // namespace
}  // namespace vmtest
