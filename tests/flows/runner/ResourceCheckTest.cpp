/*
 * Checks that the resource scan finds each kind of damaged file, stays quiet about good ones, and
 * takes in additional checks and a sprite decoder. Most expectations go through check, which
 * points resource-dir at a fixture folder and returns the report; the last test calls the
 * single-file checkers directly. Additional checks and the decoder are registered process-wide and
 * would join every later scan, so TearDown removes them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "velmora/App.h"
#include "velmora/ResourceCheck.h"
#include "velmora/Settings.h"
#include "velmora/Template.h"

namespace fs = std::filesystem;

namespace vmtest {
namespace {

const std::string kFixtures = std::string(VELMORA_TEST_FIXTURES) + "/runner";

class ResourceCheckTest : public ::testing::Test {
 protected:
  void TearDown() override {
    vm::App::clearRegistrations();
    vm::ResourceCheck::setSpriteDecoder(nullptr);
    vm::Settings::instance().reset();
    vm::Templates::clearCache();
  }
  static vm::ResourceReport check(const std::string& dir) {
    vm::Settings::instance().set("resource-dir", kFixtures + "/" + dir);
    return vm::ResourceCheck::run();
  }
  // Finds the text anywhere in a problem, so it also matches a resource that is merely referred
  // to, such as img/missing in a template's problem.
  static bool reported(const vm::ResourceReport& r, const std::string& text) {
    return std::any_of(r.problems.begin(), r.problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
  }
  // Matches only at the start, where a problem names the resource it belongs to. A good image
  // quoted in another resource's problem therefore does not count as broken.
  static bool mentions(const vm::ResourceReport& r, const std::string& resource) {
    return std::any_of(r.problems.begin(), r.problems.end(),
                       [&](const std::string& p) { return p.rfind(resource, 0) == 0; });
  }
};

TEST_F(ResourceCheckTest, ReportsEveryBrokenResourceWithItsPath) {
  vm::ResourceReport r = check("broken");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.templates, 4);  // config/ holds data tables and style/ the text styles
  // The counts include broken files: the four bad images and two good ones named below make six,
  // and two bad sounds with two good ones make four.
  EXPECT_EQ(r.sprites, 6);
  EXPECT_EQ(r.sounds, 4);

  // Template problems name the template and the node inside it.
  EXPECT_TRUE(reported(r, "prefab/bad/Broken Panel/Ok: unknown component type NoSuchWidget"));
  // A space separates the template path from the node path, so this is node Panel/Pic in template
  // prefab/bad/Broken.
  EXPECT_TRUE(
      reported(r, "prefab/bad/Broken Panel/Pic: Image.sprite: sprite not found: img/missing"));
  // No node path follows here, because text that cannot be parsed yields no nodes.
  EXPECT_TRUE(reported(r, "prefab/bad/NotJson: not valid JSON"));
  EXPECT_TRUE(reported(
      r, "prefab/bad/Nested Inner: nested template \"prefab/none/Gone\" could not be loaded"));
  EXPECT_TRUE(reported(
      r, "img/wrong-root.svg: not a valid SVG: line 1: the root element is <html>, not <svg>"));
  EXPECT_TRUE(reported(r, "img/truncated.svg: not a valid SVG: unclosed <g>"));
  EXPECT_TRUE(reported(r, "img/fake.png: not a PNG"));
  EXPECT_TRUE(reported(r, "img/short.png: truncated PNG"));
  EXPECT_TRUE(reported(r, "audio/cut.wav: truncated WAV"));
  EXPECT_TRUE(reported(r, "audio/noise.ogg: not an Ogg file"));
  // The text-style sheet is checked as a sheet, not built as a template.
  EXPECT_TRUE(reported(r, "style/text: style \"title\": Text has no field colour"));
  EXPECT_TRUE(reported(r, "style/text: style \"label\": Text.bold: expected a boolean"));
  EXPECT_FALSE(reported(r, "style/text <root>"));

  // As a prefix, "config/" covers every file in that folder.
  for (const char* fine :
       {"prefab/good/Good", "config/", "img/ok.svg", "img/ok.png", "audio/ok.wav", "audio/ok.ogg"})
    EXPECT_FALSE(mentions(r, fine)) << fine;
}

TEST_F(ResourceCheckTest, CleanDirectoryPassesAndExtraChecksAndDecodersJoinIn) {
  vm::ResourceReport clean = check("clean");
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // the empty list of a passing run.
  EXPECT_TRUE(clean.ok()) << clean.problems.front();
  EXPECT_EQ(clean.templates, 1);

  vm::App::addResourceCheck(
      "catalogue", [] { return std::vector<std::string>{"config/gk: level 1003 has no title"}; });
  // A check that throws must be reported under its own name and must not stop the scan; the
  // decoder's problem below still has to appear.
  vm::App::addResourceCheck("throws",
                            []() -> std::vector<std::string> { throw std::runtime_error("boom"); });
  // The decoder answers with a problem text, or with an empty string when the file is fine.
  vm::ResourceCheck::setSpriteDecoder([](const std::string& file) {
    return file.ends_with("ok.svg") ? std::string("cannot be rasterised") : std::string();
  });
  vm::ResourceReport r = check("clean");
  EXPECT_TRUE(reported(r, "config/gk: level 1003 has no title"));
  EXPECT_TRUE(reported(r, "throws: the check itself failed"));
  EXPECT_TRUE(reported(r, "img/ok.svg: cannot be rasterised"));
  // One problem from each of the three additions and none from the fixture, which was clean on its
  // own above.
  EXPECT_EQ(r.problems.size(), 3u);
}

TEST_F(ResourceCheckTest, FileChecksTellCompleteFilesFromBrokenOnes) {
  struct Case {
    const char* svg;
    const char* problem;  // nullptr: fine
  };
  // The second case combines constructs that could mislead a simple tag scanner: a byte order
  // mark, a ">" inside the DOCTYPE's brackets and a "<" inside CDATA. The "</g>" case puts the
  // error after a newline to check the line count.
  const Case cases[] = {
      {"<svg width=\"1\" height=\"1\"/>", nullptr},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY a "
       "\"b\">]>\n<svg><![CDATA[x<y]]></svg>\n",
       nullptr},
      {"<svg><g></svg>", "</svg> closes <g>"},
      {"<svg></svg><svg></svg>", "a second root element"},
      {"<svg a=1></svg>", "not quoted"},
      {"<svg a=\"1\"b=\"2\"></svg>", "separated by spaces"},
      {"<svg a=\"1></svg>", "unterminated value"},
      {"hello <svg/>", "text outside the root element"},
      {"<svg/>\n</g>", "line 2: end tag </g> without a start tag"},
      {"<!-- never closed <svg/>", "unterminated comment"},
      {"", "empty file"},
      {"<?xml version=\"1.0\"?>", "no <svg> element"},
  };
  fs::path file =
      fs::temp_directory_path() / ("velmora-check-" + std::to_string(::getpid()) + ".svg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    // Opening truncates the previous case, and the temporary stream closes at the semicolon, so
    // the checker reads complete text. Binary mode keeps the bytes exactly as written.
    std::ofstream(file, std::ios::binary) << c.svg;
    std::string problem = vm::ResourceCheck::checkSvg(file.string());
    if (!c.problem)
      EXPECT_EQ(problem, "");
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  fs::remove(file);
  EXPECT_EQ(vm::ResourceCheck::checkPng(kFixtures + "/broken/img/ok.png"), "");
  EXPECT_EQ(vm::ResourceCheck::checkWav(kFixtures + "/broken/audio/ok.wav"), "");
  EXPECT_EQ(vm::ResourceCheck::checkOgg(kFixtures + "/broken/audio/ok.ogg"), "");
  // A missing file is a reported problem, not an exception.
  EXPECT_EQ(vm::ResourceCheck::checkPng(kFixtures + "/no/such.png"), "cannot be read");
}

}  // namespace
}  // namespace vmtest
