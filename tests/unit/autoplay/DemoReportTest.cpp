// The demo's contact sheet: one row per level with its result, frames and pictures.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "autoplay/DemoReport.h"

namespace {

using autoplay::DemoReport;
using autoplay::LevelResult;

// Builds the outcome that add() takes together with a level's number and title. The reason stays
// empty unless a test gives one.
LevelResult result(LevelResult::Status status, int frames, std::string reason = {}) {
  LevelResult r;
  r.status = status;
  r.frames = frames;
  r.reason = std::move(reason);
  return r;
}

// The search resumes one character after a match, not after its end, so overlapping matches count
// too: "aa" occurs twice in "aaa".
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(DemoReport, EachLevelHasItsResultFramesAndPictures) {
  DemoReport sheet;
  sheet.add({1001, "谁最大", result(LevelResult::Status::Passed, 42)});
  sheet.add({1002, "<b>&", result(LevelResult::Status::Failed, 600, "timed out <here>")});
  sheet.add({1003, "", result(LevelResult::Status::Missing, 0, "no template")});
  std::string page = sheet.html("shots");
  EXPECT_NE(page.find("1 passed, 1 failed, 1 missing"), std::string::npos);
  EXPECT_NE(page.find("谁最大"), std::string::npos);
  EXPECT_NE(page.find("42 frames"), std::string::npos);
  // Searching for the src attribute keeps the count at one per picture, because a link to the same
  // picture carries the file name again in its href.
  for (const char* moment : {"before", "after", "pass"}) {
    EXPECT_EQ(count(page, std::string("src=\"shots/1001-") + moment + ".png\""), 1) << moment;
    EXPECT_EQ(count(page, std::string("src=\"shots/1002-") + moment + ".png\""), 1) << moment;
  }
  EXPECT_EQ(count(page, "1003-before"), 0) << "a missing level has no pictures";
  // The exact text also pins the order of escaping: replacing & after < and > would turn the title
  // into &amp;lt;b&amp;gt;&amp; instead.
  EXPECT_NE(page.find("&lt;b&gt;&amp;"), std::string::npos) << "titles are escaped";
  EXPECT_NE(page.find("timed out &lt;here&gt;"), std::string::npos);
  EXPECT_EQ(page.find("<b>&"), std::string::npos);
}

TEST(DemoReport, PicturesBesideThePageAreLinkedWithoutAFolder) {
  DemoReport sheet;
  sheet.add({1001, "", result(LevelResult::Status::Passed, 1)});
  // With no folder the link must have no leading slash, or a browser would look for the picture at
  // the root of the site or disk.
  EXPECT_NE(sheet.html("").find("src=\"1001-pass.png\""), std::string::npos);
  EXPECT_EQ(sheet.html("").find(", 0 missing"), std::string::npos) << "no missing, no mention";
}

// Folder names went into the links as they were: a "#" ended the link, a space or "%" broke it.
TEST(DemoReport, LinksArePercentEncodedAndThenEscaped) {
  DemoReport sheet;
  sheet.add({1001, "", result(LevelResult::Status::Passed, 1)});
  struct Case {
    const char* folder;
    const char* link;
  };
  // The separators and dots of a path stay as they are, while other special bytes become %XX. A
  // percent sign is encoded once, to %25, and 截 becomes its three UTF-8 bytes, %E6%88%AA.
  const Case cases[] = {
      {"shots", "shots/1001-pass.png"},
      {"my shots #1", "my%20shots%20%231/1001-pass.png"},
      {"../100%?&\"x", "../100%25%3F%26%22x/1001-pass.png"},
      {"截图", "%E6%88%AA%E5%9B%BE/1001-pass.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    std::string page = sheet.html(c.folder);
    EXPECT_NE(page.find(std::string("src=\"") + c.link + "\""), std::string::npos) << page;
    EXPECT_NE(page.find(std::string("href=\"") + c.link + "\""), std::string::npos);
  }
}

// The page used to be written through whatever stood at DIR/index.html, a link included.
TEST(DemoReport, ThePageReplacesALinkAndSaysWhyItCouldNotBeWritten) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "velmora-report-XXXXXX").string();
  // mkdtemp fills in the X characters in place, so the pattern holds the real folder name only
  // after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  DemoReport sheet;
  sheet.add({1001, "", result(LevelResult::Status::Passed, 1)});

  std::ofstream(dir / "precious.txt") << "keep me";
  fs::create_directories(dir / "report");
  fs::create_symlink(dir / "precious.txt", dir / "report/index.html");
  // An empty string means success; otherwise write returns the reason as text.
  EXPECT_EQ(sheet.write((dir / "report").string(), (dir / "report").string()), "");
  std::ifstream kept(dir / "precious.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir / "report/index.html"));
  EXPECT_GT(fs::file_size(dir / "report/index.html"), 100u);

  // A folder already stands where the page should go, and a file cannot take its place.
  fs::create_directories(dir / "taken/index.html");
  std::string why = sheet.write((dir / "taken").string(), (dir / "taken").string());
  EXPECT_NE(why.find("cannot write " + (dir / "taken/index.html").string()), std::string::npos)
      << why;
  // A plain file as a parent makes creating the folder fail for any user, root included, which a
  // permission bit would not.
  std::ofstream(dir / "file") << "a file where a folder should be";
  why = sheet.write((dir / "file/report").string(), (dir / "file/report").string());
  EXPECT_NE(why.find("cannot create the folder"), std::string::npos) << why;
  fs::remove_all(dir);
}

}  // namespace
