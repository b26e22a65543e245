/*
 * Holds NumberText's float writing and reading against the standard library's to_chars and
 * from_chars. A sweep over float bit patterns writes each finite value it meets and reads the text
 * back, while two tables pin known texts and the strings the parser takes or refuses. The last
 * test repeats a few of these under a locale that writes a decimal comma.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>

#include "velmora/NumberText.h"

namespace {

using vm::NumberText;

// The desktop's standard library has the float conversions the browser's lacks: ours must
// write exactly what they write, so saves read and look the same everywhere.
std::string standardShortest(float v, bool plain) {
  char buf[128];
  auto r = plain ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                 : std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the end of the text comes from r.ptr.
  return std::string(buf, r.ptr);
}

TEST(NumberText, WritesWhatTheStandardWritesAcrossTheFloats) {
  // Counting goes on past five while the printing stops there, so a broad failure stays readable
  // and the total still shows at the end.
  int mismatches = 0;
  // Every 16411th bit pattern: all exponents, both signs, subnormals included.
  for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 16411) {
    float v = std::bit_cast<float>(static_cast<uint32_t>(bits));
    if (!std::isfinite(v)) continue;
    std::string ours = NumberText::shortest(v);
    if (ours != standardShortest(v, false) && ++mismatches <= 5)
      ADD_FAILURE() << "shortest of " << bits << ": " << ours << " vs "
                    << standardShortest(v, false);
    if (std::fabs(v) < 1e7f && std::fabs(v) > 1e-7f) {
      std::string plain = NumberText::shortestPlain(v);
      if (plain != standardShortest(v, true) && ++mismatches <= 5)
        ADD_FAILURE() << "plain of " << bits << ": " << plain << " vs "
                      << standardShortest(v, true);
    }
    std::optional<float> back = NumberText::parseFloat(ours);
    // Compared by bits, because 0 == -0 would hide a lost sign.
    if ((!back || std::bit_cast<uint32_t>(*back) != std::bit_cast<uint32_t>(v)) &&
        ++mismatches <= 5)
      ADD_FAILURE() << ours << " does not read back";
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, KnownTexts) {
  struct Case {
    float v;
    const char* shortest;
    const char* plain;
  };
  // The shorter notation wins: 1e-04 is one character less than 0.0001. Floats near 33584488 lie 4
  // apart, so 33584490 would read back as the same float, yet the exact integer is expected.
  const Case cases[] = {
      {1.5f, "1.5", "1.5"},
      {100.0f, "100", "100"},
      {0.1f, "0.1", "0.1"},
      {1e10f, "1e+10", "10000000000"},
      {1.5e-5f, "1.5e-05", "0.000015"},
      {0.0001f, "1e-04", "0.0001"},
      {33584488.0f, "33584488", "33584488"},
      {-2.25f, "-2.25", "-2.25"},
      {0.0f, "0", "0"},
      {-0.0f, "-0", "-0"},
      {INFINITY, "inf", "inf"},
      {-INFINITY, "-inf", "-inf"},
      {NAN, "nan", "nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText::shortest(c.v), c.shortest);
    EXPECT_EQ(NumberText::shortestPlain(c.v), c.plain);
  }
}

TEST(NumberText, ReadsOnlyWholeStrictDecimalsLikeTheStandard) {
  const char* texts[] = {"1.5",  "-2",    "0.5e3", "5E-2",     ".5", "5.", "1e+10",
                         "inf",  "-INF",  "nan",   "infinity", "0",  "-0", "3.40282347e+38",
                         "",     "+1",    " 1",    "1 ",       "1e", "e5", "0x1p3",
                         "1,5",  "--1",   "1e400", "1e-60",    "-",  ".",  "1.2.3",
                         "nanx", "0e999", "1e-45"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    std::string text = t;
    float expected = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    // from_chars stops quietly at the first character it can't use, as after the 1 of "1e" or
    // "1,5", so success also needs the end of the text.
    bool standardOk = !text.empty() && ec == std::errc() && end == text.data() + text.size();
    std::optional<float> ours = NumberText::parseFloat(text);
    ASSERT_EQ(ours.has_value(), standardOk);
    // NaN equals nothing, itself included, so for it the test stops at both sides accepting the
    // text.
    if (ours && !std::isnan(expected)) {
      EXPECT_EQ(*ours, expected);
    }
  }
}

TEST(NumberText, ALocaleWithADecimalCommaChangesNothing) {
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (!german) german = std::setlocale(LC_NUMERIC, "de_DE");
  if (!german) GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_EQ(NumberText::shortest(1.5f), "1.5");
  EXPECT_EQ(NumberText::parseFloat("2.25"), 2.25f);
  EXPECT_FALSE(NumberText::parseFloat("2,25"));
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
