// The easing curves against values worked out by hand from the Penner formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "velmora/Tween.h"

using vm::Ease;
using vm::easeValue;

namespace {

// The expected values at t = 0.25, 0.5 and 0.75. The outer two may be kSkip, but half is compared
// for every curve and must be a real number.
struct EaseCase {
  const char* name;
  Ease ease;
  float quarter, half, threeQuarters;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the curve's name and not
// the raw bytes of the struct.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchAtKnownPoints) {
  const EaseCase& c = GetParam();
  // All curves start at 0 and end at 1, including the Back and Elastic ones that leave that range
  // on the way.
  EXPECT_NEAR(easeValue(c.ease, 0), 0, 1e-6f);
  EXPECT_NEAR(easeValue(c.ease, 1), 1, 1e-6f);
  EXPECT_NEAR(easeValue(c.ease, 0.5f), c.half, 1e-5f);
  // A NaN does not compare equal even to itself, so isnan is the only usable test, and EXPECT_NEAR
  // against a NaN would fail.
  if (!std::isnan(c.quarter)) {
    EXPECT_NEAR(easeValue(c.ease, 0.25f), c.quarter, 1e-5f);
  }
  if (!std::isnan(c.threeQuarters)) {
    EXPECT_NEAR(easeValue(c.ease, 0.75f), c.threeQuarters, 1e-5f);
  }
}

// Marks a value that is not checked, used where a row gives only the midpoint.
constexpr float kSkip = std::numeric_limits<float>::quiet_NaN();

// A worked row: OutBounce at 0.5 is in its second arc, 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
// 0.765625, and InBounce is 1 minus that, 0.234375. The names become part of the test names, so
// they must be unique and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tween, EaseValues,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.25f, 0.5f, 0.75f},
                      EaseCase{"InQuad", Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
                      EaseCase{"OutQuad", Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
                      EaseCase{"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
                      EaseCase{"InCubic", Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
                      EaseCase{"OutCubic", Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
                      EaseCase{"InOutCubic", Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
                      EaseCase{"InSine", Ease::InSine, kSkip, 0.2928932f, kSkip},
                      EaseCase{"OutSine", Ease::OutSine, kSkip, 0.7071068f, kSkip},
                      EaseCase{"InOutSine", Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
                      EaseCase{"InBack", Ease::InBack, kSkip, -0.0876975f, kSkip},
                      EaseCase{"OutBack", Ease::OutBack, kSkip, 1.0876975f, kSkip},
                      EaseCase{"InOutBack", Ease::InOutBack, -0.0996818f, 0.5f, 1.0996818f},
                      EaseCase{"InElastic", Ease::InElastic, kSkip, -0.015625f, kSkip},
                      EaseCase{"OutElastic", Ease::OutElastic, kSkip, 1.015625f, kSkip},
                      EaseCase{"InOutElastic", Ease::InOutElastic, kSkip, 0.5f, kSkip},
                      EaseCase{"InBounce", Ease::InBounce, kSkip, 0.234375f, kSkip},
                      EaseCase{"OutBounce", Ease::OutBounce, kSkip, 0.765625f, kSkip},
                      EaseCase{"InOutBounce", Ease::InOutBounce, 0.1171875f, 0.5f, 0.8828125f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, InCurvesMirrorTheirOutCurves) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},
      {Ease::InSine, Ease::OutSine},       {Ease::InBack, Ease::OutBack},
      {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
  // in(t) must equal 1 - out(1 - t). For InQuad at 0.25 that is 0.0625 = 1 - 0.9375. The samples
  // run from 0.05 in steps of 0.1, which also covers the curves whose quarter points are skipped
  // above.
  for (auto [in, out] : pairs)
    for (float t = 0.05f; t < 1; t += 0.1f)
      EXPECT_NEAR(easeValue(in, t), 1 - easeValue(out, 1 - t), 1e-5f)
          << static_cast<int>(in) << " at " << t;
}

TEST(Ease, OutBounceTouchesDownBetweenItsArcs) {
  // The first arc is 7.5625 * t^2, and 7.5625 is 2.75 squared, so it reaches 1 exactly at 1 /
  // 2.75.
  EXPECT_NEAR(easeValue(Ease::OutBounce, 1 / 2.75f), 1, 1e-5f);
  EXPECT_NEAR(easeValue(Ease::OutBounce, 2 / 2.75f), 1, 1e-5f);
  // 0.9 lies between 2 / 2.75 and 2.5 / 2.75, in the third arc: 7.5625 * (0.9 - 2.25 / 2.75)^2 +
  // 0.9375 = 0.988125.
  EXPECT_NEAR(easeValue(Ease::OutBounce, 0.9f), 0.988125f, 1e-5f);
}

}  // namespace
