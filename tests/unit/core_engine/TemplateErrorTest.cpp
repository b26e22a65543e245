// Malformed and incomplete templates are reported with template and node path, never a crash.
#include <gtest/gtest.h>

#include "unit/core_engine/LogCapture.h"
#include "unit/core_engine/TemplateFixture.h"
#include "velmora/Engine.h"

using namespace vm;

namespace vmtest {
namespace {

// One malformed template with the outcome it should have. The name becomes part of the test name,
// so it may hold only letters, digits and underscores.
struct BrokenCase {
  const char* name;
  std::string json;
  // Every one of these must appear in one reported problem (the template name always does).
  std::vector<std::string> expected;
  bool builds = true;  // a copy is still made (only a node tree that cannot be read gives none)
};

// A well-formed frame around the broken part: a root with a panel and a leaf.
std::string frame(const std::string& leafComponents, const std::string& rootExtra = "") {
  // rootExtra goes directly after the root's name, so a non-empty value has to bring its own
  // leading comma. leafComponents is the inside of an array: several components are separated by
  // commas. Paths in messages start below the root, so the leaf is reported as Panel/Leaf, without
  // "Root".
  return R"({"name": "Root")" + rootExtra + R"(, "children": [{"name": "Panel", "children": [
      {"name": "Leaf", "components": [)" +
         leafComponents + R"(]}]}]})";
}

// Shows the case by its name in failure output instead of dumping the whole struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenTemplates : public TemplateFixture, public ::testing::WithParamInterface<BrokenCase> {};

// Runs each text through both entry points. checkText returns the problems as a list, while
// instantiateText writes them to the log and may still deliver a copy, so the two are checked
// separately.
TEST_P(BrokenTemplates, AreReportedWithTemplateAndNodePath) {
  const BrokenCase& c = GetParam();
  const std::string name = "test/broken";
  std::vector<std::string> problems;
  ASSERT_NO_THROW(problems = vm::Templates::checkText(c.json, name));
  bool matched = false;
  for (const std::string& p : problems) {
    // Each problem is judged on its own, starting with the template name. For UnknownType one
    // message must hold "test/broken", "Panel/Leaf" and "unknown component type NoSuchThing"; the
    // same parts spread over two messages do not count. Further problems in the list do no harm.
    bool all = p.find(name) != std::string::npos;
    for (const std::string& part : c.expected) all = all && p.find(part) != std::string::npos;
    matched = matched || all;
  }
  EXPECT_TRUE(matched) << "no problem has all of the expected parts; got:\n"
                       << ::testing::PrintToString(problems);

  // Opened only after checkText, so the errors counted below come from instantiateText alone.
  LogCapture log;
  std::shared_ptr<Node> copy;
  ASSERT_NO_THROW(copy = vm::Templates::instantiateText(c.json, name));
  // Null is expected only for the two texts that give no node tree at all, BadJson and
  // RootNotAnObject. The others lose just the broken part.
  EXPECT_EQ(copy != nullptr, c.builds);
  EXPECT_GE(log.count(LogKind::Error), 1);
  // A copy with unset references or dropped components still has to survive its hooks, so it is
  // put into the live scene and run for a frame.
  if (copy) {
    copy->setParent(Engine::instance().canvas());
    frames(1);
  }
}

// Each case is meant to fail at one particular stage. BadJson stops inside an open array. In
// ComponentRefOfMissingType the path Panel exists, but that node has no CoreReceiver, which gives
// a different message from a path that leads nowhere. The two cases about a binding's argument put
// a CoreReceiver on the leaf first, so target and method resolve and only the argument is left to
// fail. The cases after MissingNestedTemplate mostly concern keys of the node itself, so their
// messages name the node and the key, not a component field.
INSTANTIATE_TEST_SUITE_P(
    Engine, BrokenTemplates,
    ::testing::Values(
        BrokenCase{"BadJson", R"({"name": "Root", "children": [)", {"not valid JSON"}, false},
        BrokenCase{"RootNotAnObject", "[1, 2]", {"root must be a JSON object"}, false},
        BrokenCase{"UnknownType",
                   frame(R"({"type": "NoSuchThing"})"),
                   {"Panel/Leaf", "unknown component type NoSuchThing"}},
        BrokenCase{"UnknownField",
                   frame(R"({"type": "CoreLink", "target": "", "onFire": [], "bogus": 1})"),
                   {"Panel/Leaf", "CoreLink has no field bogus"}},
        BrokenCase{"MissingRequiredRef",
                   frame(R"({"type": "CoreLink"})"),
                   {"Panel/Leaf", "CoreLink.target is not set"}},
        BrokenCase{"RefPathNotFound",
                   frame(R"({"type": "CoreLink", "target": "Panel/Nope"})"),
                   {"Panel/Leaf", "CoreLink.target", "no node at path \"Panel/Nope\""}},
        BrokenCase{"ComponentRefOfMissingType",
                   frame(R"({"type": "CoreFields", "receiver": "Panel"})"),
                   {"Panel/Leaf", "CoreFields.receiver", "has no CoreReceiver"}},
        BrokenCase{
            "BindingPathNotFound",
            frame(
                R"({"type": "CoreLink", "target": "", "onFire": [{"target": "Nowhere", "method": "hit"}]})"),
            {"Panel/Leaf", "CoreLink.onFire", "no node at path \"Nowhere\""}},
        BrokenCase{
            "BindingMethodNotFound",
            frame(
                R"({"type": "CoreLink", "target": "", "onFire": [{"target": "Panel/Leaf", "type": "CoreLink", "method": "nope"}]})"),
            {"Panel/Leaf", "CoreLink.onFire", "no bindable method nope"}},
        BrokenCase{
            "BindingArgNotFound",
            frame(
                R"({"type": "CoreReceiver"}, {"type": "CoreLink", "target": "", "onFire": [{"target": "Panel/Leaf", "method": "hit", "arg": "Gone"}]})"),
            {"Panel/Leaf", "no node at argument path \"Gone\""}},
        BrokenCase{"WrongValueType",
                   frame(R"({"type": "CoreProbe", "tag": 5})"),
                   {"Panel/Leaf", "CoreProbe.tag", "expected a string"}},
        BrokenCase{
            "MissingNestedTemplate",
            R"({"name": "Root", "children": [{"name": "Inner", "template": "prefab/test/Missing"}]})",
            {"Inner", "prefab/test/Missing"}},
        BrokenCase{"UnknownNodeKey",
                   R"({"name": "Root", "children": [{"name": "Panel", "colour": 1}]})",
                   {"Panel", "unknown node key \"colour\""}},
        BrokenCase{
            "StretchNotABoolean",
            R"({"name": "Root", "children": [{"name": "Panel", "rect": {"stretch": "yes"}}]})",
            {"Panel", "stretch"}},
        BrokenCase{"RectPosMalformed",
                   R"({"name": "Root", "children": [{"name": "Panel", "rect": {"pos": [1]}}]})",
                   {"Panel", "pos"}},
        BrokenCase{
            "RotationNotANumber",
            R"({"name": "Root", "children": [{"name": "Panel", "transform": {"rotation": "x"}}]})",
            {"Panel", "rotation"}},
        BrokenCase{"NameNotAString", R"({"name": "Root", "children": [{"name": 7}]})", {"name"}},
        BrokenCase{"RefObjectWithBadNode",
                   frame(R"({"type": "CoreFields", "receiver": {"node": 5}})"),
                   {"Panel/Leaf", "CoreFields.receiver"}},
        BrokenCase{
            "BindingTargetNotAString",
            frame(
                R"({"type": "CoreLink", "target": "", "onFire": [{"target": 5, "method": "hit"}]})"),
            {"Panel/Leaf", "CoreLink.onFire"}},
        BrokenCase{
            "BindingArgNotAString",
            frame(
                R"({"type": "CoreReceiver"}, {"type": "CoreLink", "target": "", "onFire": [{"target": "Panel/Leaf", "method": "hit", "arg": 3}]})"),
            {"Panel/Leaf", "CoreLink.onFire"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateFixture, MissingTemplateIsLoggedWithItsPath) {
  LogCapture log;
  // A missing template gives null instead of an exception, and the log entry is what tells the
  // caller which path was wanted.
  EXPECT_EQ(vm::Templates::instantiate("prefab/test/NotThere", Engine::instance().canvas()),
            nullptr);
  EXPECT_NE(log.find(LogKind::Error, "prefab/test/NotThere"), nullptr);
  auto problems = vm::Templates::check("prefab/test/NotThere");
  // Stops here on an empty list, since the next line reads its first element.
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("prefab/test/NotThere"), std::string::npos);
}

TEST_F(TemplateFixture, TemplateThatIncludesItselfIsReported) {
  // The child names its own template by path without the .json ending, so expanding it without a
  // check for repetition would never finish.
  write("prefab/test/Loop.json",
        R"({"name": "Loop", "children": [{"template": "prefab/test/Loop"}]})");
  auto problems = vm::Templates::check("prefab/test/Loop");
  bool found = false;
  // The message may stand anywhere in the list, as other problems can be reported next to it.
  for (auto& p : problems) found = found || p.find("includes itself") != std::string::npos;
  EXPECT_TRUE(found) << ::testing::PrintToString(problems);
  // Instantiating must come to an end as well. Whether it gives a copy or null is left open; only
  // an exception or endless nesting would fail here.
  EXPECT_NO_THROW(vm::Templates::instantiate("prefab/test/Loop", Engine::instance().canvas()));
}

}  // namespace
}  // namespace vmtest
