// `velmora --list-types` and the list docs/templates.md keeps of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/VelmoraRun.h"
#include "velmora/App.h"
#include "velmora/Component.h"
#include "velmora/Node.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

namespace fs = std::filesystem;

namespace {

// The pure virtual method makes the type abstract, which the list has to mark. Its fields and
// method must appear in its own row and not again under ListedLeaf.
class ListedBase : public vm::Component {
 public:
  virtual void act() = 0;
  bool flag = false;
  vm::Sprite icon;
  void reset() {}
};

// Has one member for each kind the list must word differently: references, lists of references,
// lists of sprites, a number and an event.
class ListedLeaf : public ListedBase {
 public:
  void act() override {}
  vm::Ref<vm::Text> label;
  std::vector<vm::Ref<vm::Text>> labels;
  std::vector<vm::Sprite> frames;
  vm::Ref<vm::Node> target;
  float speed = 1;
  vm::Event onDone;
  void go() {}
};

VM_REGISTER(ListedBase) {
  t.field("flag", &ListedBase::flag);
  t.field("icon", &ListedBase::icon).optional();
  t.method("reset", &ListedBase::reset);
}

// Bold in the list means required. `label` and `frames` are required without being marked,
// `labels` and `target` are released by optional(), and `speed`, a plain number, becomes required
// only through mandatory().
VM_REGISTER(ListedLeaf) {
  t.base("ListedBase");
  t.field("label", &ListedLeaf::label);
  t.field("labels", &ListedLeaf::labels).optional();
  t.field("frames", &ListedLeaf::frames);
  t.field("target", &ListedLeaf::target).optional();
  t.field("speed", &ListedLeaf::speed).mandatory();
  t.field("onDone", &ListedLeaf::onDone);
  t.method("go", &ListedLeaf::go);
}

// Runs the command inside this process, so the types registered above are in the list. The exit
// code is checked after the capture has ended, which keeps a failure message out of the returned
// text.
std::string listTypesInProcess() {
  const char* argv[] = {"velmora", "--list-types"};
  ::testing::internal::CaptureStdout();
  int code = vm::App::main(2, argv);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, vm::App::kExitOk);
  return out;
}

// getline drops the line breaks, and a final one adds no empty entry, so texts that differ only in
// a last line break compare equal.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(TypeList, EachTypeShowsItsBaseItsOwnFieldsAndMethodsAndWhatIsRequired) {
  std::string out = listTypesInProcess();
  EXPECT_EQ(out.rfind("| type | base | fields | methods |\n|---|---|---|---|\n", 0), 0u) << out;
  // The base's fields and methods are listed once, with the base; required ones are bold.
  EXPECT_NE(out.find("\n| `ListedBase` (abstract) |  | `flag` bool, `icon` sprite | `reset` |\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n| `ListedLeaf` | `ListedBase` | **`label`** Text, `labels` list of Text, "
                     "**`frames`** list of sprite, `target` node, **`speed`** float, `onDone` "
                     "event | `go` |\n"),
            std::string::npos)
      << out;
  // One row per name, in name order, so the page changes only where a type did.
  std::vector<std::string> names;
  // Rows of types start with "| `", which the heading and the separator do not. The name runs from
  // position 3 to the next backtick: "| `Image` |" gives "Image".
  for (const std::string& line : lines(out))
    if (line.rfind("| `", 0) == 0) names.push_back(line.substr(3, line.find('`', 3) - 3));
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(names.size(), vm::TypeRegistry::all().size());
}

// The table between the markers of docs/templates.md.
std::string documentedList() {
  // The page is found from the fixtures folder by going up two levels and then into docs.
  fs::path page =
      fs::path(VELMORA_TEST_FIXTURES).parent_path().parent_path() / "docs" / "templates.md";
  std::ifstream in(page);
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  const std::string begin = "<!-- type list: begin -->\n", end = "<!-- type list: end -->";
  size_t a = doc.find(begin), b = doc.find(end);
  // A page that cannot be read leaves `doc` empty and ends here too, so the caller sees an empty
  // list for a lost file as well as for lost or swapped markers.
  if (a == std::string::npos || b == std::string::npos || b < a) return {};
  return doc.substr(a + begin.size(), b - a - begin.size());
}

TEST(TypeList, TheTemplatesPageListsWhatTheProgramRegisters) {
  // The program itself, not this test binary: tests register types of their own.
  vmtest::Outcome run = vmtest::velmora(fs::temp_directory_path().string(), "--list-types");
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_NE(run.output.find("| `Image` | `Graphic` |"), std::string::npos) << run.output;
  std::string page = documentedList();
  ASSERT_FALSE(page.empty()) << "docs/templates.md has no type list between its markers";
  std::vector<std::string> program = lines(run.output), documented = lines(page);
  // The sets serve only to name the differing rows. The comparison below uses the vectors, so a
  // changed order or a repeated row fails as well, even with `stale` empty.
  std::set<std::string> inProgram(program.begin(), program.end()),
      onPage(documented.begin(), documented.end());
  std::string stale;
  for (const std::string& line : program)
    if (!onPage.count(line)) stale += "  missing: " + line + "\n";
  for (const std::string& line : documented)
    if (!inProgram.count(line)) stale += "  no longer so: " + line + "\n";
  EXPECT_EQ(program, documented) << "docs/templates.md's type list is stale; run "
                                    "scripts/type-list.sh (build/release/velmora or a path)\n"
                                 << stale;
}

}  // namespace
