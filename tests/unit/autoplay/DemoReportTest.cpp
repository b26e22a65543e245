// The demo's contact sheet: one row per level with its result, frames and pictures.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/DemoReport.h"

namespace {

using autoplay::DemoReport;
using autoplay::LevelResult;

LevelResult result(LevelResult::Status status, int frames, std::string reason = {}) {
  LevelResult r;
  r.status = status;
  r.frames = frames;
  r.reason = std::move(reason);
  return r;
}

// Resumes one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(DemoReport, EachLevelHasItsResultFramesAndPictures) {
  DemoReport sheet;
  // One level of each status makes every number in the summary 1, and the markup characters in the
  // second title and reason exercise the escaping.
  sheet.add({1001, "谁最大", result(LevelResult::Status::Passed, 42)});
  sheet.add({1002, "<b>&", result(LevelResult::Status::Failed, 600, "timed out <here>")});
  sheet.add({1003, "", result(LevelResult::Status::Missing, 0, "no template")});
  std::string page = sheet.html("shots");
  EXPECT_NE(page.find("1 passed, 1 failed, 1 missing"), std::string::npos);
  EXPECT_NE(page.find("谁最大"), std::string::npos);
  EXPECT_NE(page.find("42 frames"), std::string::npos);
  for (const char* moment : {"before", "after", "pass"}) {
    // Counting, rather than just finding, also catches a picture that is linked twice. A failed
    // level is expected to show the same three moments as a passed one.
    EXPECT_EQ(count(page, std::string("src=\"shots/1001-") + moment + ".png\""), 1) << moment;
    EXPECT_EQ(count(page, std::string("src=\"shots/1002-") + moment + ".png\""), 1) << moment;
  }
  EXPECT_EQ(count(page, "1003-before"), 0) << "a missing level has no pictures";
  EXPECT_NE(page.find("&lt;b&gt;&amp;"), std::string::npos) << "titles are escaped";
  EXPECT_NE(page.find("timed out &lt;here&gt;"), std::string::npos);
  // Finding the escaped title above doesn't rule out a raw copy elsewhere on the page, so the raw
  // form must be absent as well.
  EXPECT_EQ(page.find("<b>&"), std::string::npos);
}

TEST(DemoReport, PicturesBesideThePageAreLinkedWithoutAFolder) {
  DemoReport sheet;
  sheet.add({1001, "", result(LevelResult::Status::Passed, 1)});
  // With no folder the separator has to go too: "/1001-pass.png" would point at the root instead
  // of beside the page.
  EXPECT_NE(sheet.html("").find("src=\"1001-pass.png\""), std::string::npos);
  EXPECT_EQ(sheet.html("").find(", 0 missing"), std::string::npos) << "no missing, no mention";
}

}  // namespace
