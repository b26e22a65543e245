// The example of docs/script.md runs as written on the real game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameBoot.h"

namespace {

namespace fs = std::filesystem;

// The first fenced block after the "## Example" heading.
std::string docExample() {
  // If the document cannot be opened, the text stays empty and the result is an empty string.
  std::ifstream in(fs::path(VELMORA_TEST_FIXTURES).parent_path().parent_path() / "docs" /
                   "script.md");
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  size_t heading = doc.find("## Example");
  if (heading == std::string::npos) return {};
  size_t open = doc.find("```\n", heading);
  // A missing opening fence is passed on as npos, since npos + 4 would wrap to 3 and search from
  // near the start.
  size_t close = open == std::string::npos ? open : doc.find("```", open + 4);
  if (close == std::string::npos) return {};
  // Four characters are the fence and its newline: with open 100 and close 150, 46 characters are
  // taken from 104.
  return doc.substr(open + 4, close - open - 4);
}

TEST(ScriptDocFlow, TheDocumentedExampleRunsAsWritten) {
  std::string example = docExample();
  // Stops on an empty or wrong block before the game starts.
  ASSERT_NE(example.find("tap @btn_ok"), std::string::npos) << "the example was not found";
  vmtest::GameBoot game;
  ASSERT_TRUE(game.start(0));
  vm::ScriptResult r = game.script(example);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(fs::exists(fs::path(game.dataDir()) / "shots" / "passed.png"));
  EXPECT_TRUE(fs::exists(fs::path(game.dataDir()) / "state.json"));
}

}  // namespace
