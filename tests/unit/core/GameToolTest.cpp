/*
 * Pins the text and number conversions of GameTool to exact values and its random deviates to
 * statistical bounds. The formatters write the unit behind the number, as in 1.5K, while the
 * parser reads it in front, as in K_1.5, so the two are not inverses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/GameTool.h"

namespace {

TEST(GameToolTest, EnglishCompactAmounts) {
  struct Case {
    int64_t val;
    const char* text;
  };
  // Digits past the second decimal are cut, not rounded, so 999999 gives 999.99K and not 1000K.
  // Trailing zeros are dropped, and negative amounts are printed in full.
  for (Case c : {Case{999, "999"}, Case{1000, "1K"}, Case{-5000, "-5000"}, Case{0, "0"},
                 Case{1234, "1.23K"}, Case{1239, "1.23K"}, Case{1500, "1.5K"},
                 Case{999999, "999.99K"}, Case{1000000, "1M"}, Case{2500000, "2.5M"},
                 Case{999999999, "999.99M"}, Case{1000000000, "1B"}, Case{1500000000000, "1.5T"}})
    EXPECT_EQ(GameTool::getBigStrEN(c.val), c.text) << c.val;
}

TEST(GameToolTest, ChineseCompactAmounts) {
  struct Case {
    int64_t val;
    const char* text;
  };
  // The unit changes at 10^3, 10^4 and 10^8, so 99999999 is still counted in 万.
  for (Case c : {Case{999, "999"}, Case{-20000, "-20000"}, Case{1234, "1.23千"},
                 Case{9999, "9.99千"}, Case{10000, "1万"}, Case{15000, "1.5万"},
                 Case{99999999, "9999.99万"}, Case{100000000, "1亿"}, Case{250000000, "2.5亿"}})
    EXPECT_EQ(GameTool::getBigStrCHN(c.val), c.text) << c.val;
}

TEST(GameToolTest, ParseBigStrReadsTheUnitPrefixedForm) {
  struct Case {
    const char* text;
    int64_t val;
  };
  // Unit letters are case-sensitive, and an unknown one such as X or k multiplies by 1.
  for (Case c : {Case{"K_1.5", 1500}, Case{"_42", 42}, Case{"K_1.23", 1230}, Case{"M_2.5", 2500000},
                 Case{"B_1", 1000000000}, Case{"X_7", 7}, Case{"k_7", 7}, Case{"_-3", -3},
                 Case{"K_-0.5", -500}})
    EXPECT_EQ(GameTool::parseBigStr(c.text), c.val) << c.text;
  // The product is a 32-bit float: 10^12 is not exact in it.
  EXPECT_EQ(GameTool::parseBigStr("T_2"), static_cast<int64_t>(2.0f * 1e12f));
  // The float nearest to 10^12 is 999999995904, and twice that is this value.
  EXPECT_EQ(GameTool::parseBigStr("T_2"), 1999999991808);
  // Without a unit the number must be whole, so _4.5 is refused. M_1e30 comes to 10^36, which
  // int64_t cannot hold.
  for (const char* bad : {"42", "K_", "K_abc", "_4.5", "_", "M_1e30"})
    EXPECT_THROW(GameTool::parseBigStr(bad), std::invalid_argument) << bad;
}

TEST(GameToolTest, GaussianDeviatesHaveTheirMoments) {
  constexpr int n = 20000;
  double sum = 0, sq = 0;
  for (int i = 0; i < n; ++i) {
    double v = GameTool::NextGaussian();
    sum += v;
    sq += v * v;
  }
  double mean = sum / n, sd = std::sqrt(sq / n - mean * mean);
  // The mean of 20000 draws has a standard error of about 0.007, so a margin of 0.05 makes chance
  // failures very unlikely.
  EXPECT_NEAR(mean, 0.0, 0.05);
  EXPECT_NEAR(sd, 1.0, 0.05);

  sum = 0;
  for (int i = 0; i < n; ++i) sum += GameTool::NextGaussian(10.0f, 2.0f);
  EXPECT_NEAR(sum / n, 10.0, 0.1);

  for (int i = 0; i < 2000; ++i) {
    // Only about a fifth of unbounded draws would land in this range, so 2000 draws would expose a
    // missing bound.
    float v = GameTool::NextGaussian(0.0f, 3.0f, -1.0f, 0.5f);
    EXPECT_GE(v, -1.0f);
    EXPECT_LE(v, 0.5f);
  }
}

TEST(GameToolTest, DesignConstants) {
  EXPECT_EQ(GameTool::width, 750.0f);
  EXPECT_EQ(GameTool::height, 1334.0f);
  EXPECT_EQ(GameTool::top, 88);
  EXPECT_FALSE(GameTool::isAndroid());
  EXPECT_FALSE(GameTool::isIOS());
}

}  // namespace
