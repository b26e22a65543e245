// Fill shapes and aspect fitting in unit-square coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/src/render/ImageGeometry.h"

namespace vmtest {
namespace {

// Area of a fan polygon (shoelace); positive when anticlockwise.
float signedArea(const std::vector<vm::Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const vm::Vec2& u = p[i];
    const vm::Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

TEST(FitAspect, ShrinksTheLongSideAndPlacesByPivot) {
  EXPECT_EQ(vm::fitAspect({0, 0, 200, 100}, {50, 50}, {0.5f, 0.5f}), (vm::Rect{50, 0, 100, 100}));
  EXPECT_EQ(vm::fitAspect({0, 0, 200, 100}, {50, 50}, {0, 0}), (vm::Rect{0, 0, 100, 100}));
  EXPECT_EQ(vm::fitAspect({0, 0, 100, 200}, {100, 50}, {0.5f, 1}), (vm::Rect{0, 150, 100, 50}));
  EXPECT_EQ(vm::fitAspect({0, 0, 100, 100}, {0, 0}, {0.5f, 0.5f}), (vm::Rect{0, 0, 100, 100}))
      << "no native size";
}

TEST(LinearFill, CutsFromTheOrigin) {
  using vm::FillMethod;
  EXPECT_EQ(vm::linearFill(FillMethod::Horizontal, 0.25f, 0), (vm::Rect{0, 0, 0.25f, 1}));
  EXPECT_EQ(vm::linearFill(FillMethod::Horizontal, 0.25f, 1), (vm::Rect{0.75f, 0, 0.25f, 1}));
  EXPECT_EQ(vm::linearFill(FillMethod::Vertical, 0.25f, 0), (vm::Rect{0, 0, 1, 0.25f}));
  EXPECT_EQ(vm::linearFill(FillMethod::Vertical, 0.25f, 1), (vm::Rect{0, 0.75f, 1, 0.25f}));
  EXPECT_EQ(vm::linearFill(FillMethod::Horizontal, 3, 0), (vm::Rect{0, 0, 1, 1})) << "clamped";
  EXPECT_EQ(vm::linearFill(FillMethod::Horizontal, -1, 0).w, 0);
}

TEST(RadialFill, FanCoversTheAmountOfTheSquare) {
  for (int origin = 0; origin < 4; ++origin)
    for (bool cw : {true, false})
      for (float amount : {0.1f, 0.25f, 0.4f, 0.5f, 0.8f, 1.0f}) {
        auto fan = vm::radialFill(amount, origin, cw);
        ASSERT_GE(fan.size(), 3u);
        EXPECT_EQ(fan[0], (vm::Vec2{0.5f, 0.5f}));
        // The area of a square's sector is not linear in the angle, but at quarter steps it is.
        float area = std::abs(signedArea(fan));
        if (std::fmod(amount, 0.25f) < 1e-6f) {
          EXPECT_NEAR(area, amount, 1e-4f) << origin << cw << amount;
        }
        EXPECT_EQ(signedArea(fan) < 0, cw) << "clockwise fans wind clockwise";
      }
  EXPECT_TRUE(vm::radialFill(0, 0, true).empty());
}

TEST(RadialFill, StartsAtTheOriginEdge) {
  const vm::Vec2 starts[4] = {
      {0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};  // bottom, right, top, left
  for (int origin = 0; origin < 4; ++origin) {
    auto fan = vm::radialFill(0.3f, origin, true);
    EXPECT_NEAR(fan[1].x, starts[origin].x, 1e-5f);
    EXPECT_NEAR(fan[1].y, starts[origin].y, 1e-5f);
  }
  // From the bottom, an eighth clockwise ends at the lower-left corner.
  auto eighth = vm::radialFill(0.125f, 0, true);
  EXPECT_NEAR(eighth.back().x, 0, 1e-5f);
  EXPECT_NEAR(eighth.back().y, 0, 1e-5f);
}

}  // namespace
}  // namespace vmtest
