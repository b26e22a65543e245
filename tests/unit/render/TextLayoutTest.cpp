// Line breaking with a fixed-width measure: 10 pixels per character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/src/render/TextLayout.h"

namespace vmtest {
namespace {

// Counts code points, not bytes: "你好" is six bytes but measures 20. The loop has no step of its
// own, because nextCodePoint moves i forward through its reference.
int tenPerChar(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size();) {
    vm::nextCodePoint(s, i);
    ++n;
  }
  return n * 10;
}

std::vector<std::string> wrap(const std::string& text, int width) {
  std::vector<std::string> out;
  // Keeps only the text of each line; the measured widths are checked separately in
  // TextWrapWidths.
  for (auto& line : vm::wrapText(text, width, tenPerChar)) out.push_back(line.text);
  return out;
}

struct WrapCase {
  const char* name;
  std::string text;
  int width;
  std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksWhereTheRulesAllow) {
  EXPECT_EQ(wrap(GetParam().text, GetParam().width), GetParam().lines);
}

// At width 30, "一二三，四五" could hold three characters, but the comma would then start the next line,
// so 三 moves down with it. A line that fills the width exactly still fits, as "点击OK" does at 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", "你好世界", 40, {"你好世界"}},
        WrapCase{
            "ChineseBreaksBetweenAnyCharacters", "一二三四五六七", 30, {"一二三", "四五六", "七"}},
        WrapCase{
            "ClosingPunctuationNeverStartsALine", "一二三，四五", 30, {"一二", "三，四", "五"}},
        WrapCase{"OpeningPunctuationNeverEndsALine", "一二《三》", 30, {"一二", "《三》"}},
        WrapCase{"LatinBreaksAtSpaces", "tap the red one", 80, {"tap the", "red one"}},
        WrapCase{"SpacesAtABreakAreDropped", "aa    bb", 30, {"aa", "bb"}},
        WrapCase{"ALongWordBreaksInside", "abcdefgh", 30, {"abc", "def", "gh"}},
        WrapCase{"MixedScriptsBreakAtTheBoundary", "点击OK按钮", 40, {"点击OK", "按钮"}},
        WrapCase{"NewlinesAlwaysBreak", "一\n\n二", 100, {"一", "", "二"}},
        WrapCase{"NoWidthMeansNoWrapping", "一二三四五 six", 0, {"一二三四五 six"}},
        WrapCase{"LeadingIndentOfAParagraphStays", "  ab", 100, {"  ab"}},
        WrapCase{"EmptyTextIsOneEmptyLine", "", 50, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextWrapWidths, LinesCarryTheirMeasuredWidthWithoutTrailingSpace) {
  auto lines = vm::wrapText("ab cd", 30, tenPerChar);
  ASSERT_EQ(lines.size(), 2u);
  // The whole text measures 50 and has to break. "ab " with its space would measure 30, so 20
  // shows that the dropped space is left out of the width too.
  EXPECT_EQ(lines[0].width, 20);
  EXPECT_EQ(lines[1].width, 20);
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  std::string s = "a\xE4\xBD\xA0\xF0\x9F\x8D\x8E\xE4\xBD";  // a 你 🍎 and a cut-off sequence
  size_t i = 0;
  EXPECT_EQ(vm::nextCodePoint(s, i), U'a');
  EXPECT_EQ(vm::nextCodePoint(s, i), U'你');
  EXPECT_EQ(vm::nextCodePoint(s, i), U'\U0001F34E');
  // The two bytes left of the cut-off sequence yield two replacement characters, and i must end
  // exactly at the size so that a decoding loop stops.
  EXPECT_EQ(vm::nextCodePoint(s, i), U'\uFFFD');
  EXPECT_EQ(vm::nextCodePoint(s, i), U'\uFFFD');
  EXPECT_EQ(i, s.size());
}

}  // namespace
}  // namespace vmtest
