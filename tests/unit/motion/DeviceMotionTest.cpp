#include <gtest/gtest.h>

#include <cmath>

#include "engine/src/motion/DeviceMotion.h"

namespace {

// Browsers report the reaction to gravity in m/s² (upright: y ≈ +9.81); the engine reads the
// pull of gravity in g on the same axes (upright: (0, -1, 0)).
TEST(DeviceMotion, BrowserReadingsBecomeThePullOfGravityInG) {
  struct Case {
    const char* pose;
    double x, y, z;
    vm::Vec3 g;
  };
  const Case cases[] = {
      {"upright", 0, 9.80665, 0, {0, -1, 0}},
      {"upside down", 0, -9.80665, 0, {0, 1, 0}},
      {"face up on a table", 0, 0, 9.80665, {0, 0, -1}},
      {"tilted to the right", 4.903325, 8.4926, 0, {-0.5f, -0.866f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pose);
    auto g = vm::motionFromDeviceMotion(c.x, c.y, c.z);
    ASSERT_TRUE(g.has_value());
    EXPECT_NEAR(g->x, c.g.x, 1e-3);
    EXPECT_NEAR(g->y, c.g.y, 1e-3);
    EXPECT_NEAR(g->z, c.g.z, 1e-3);
  }
}

TEST(DeviceMotion, MissingValuesAreNoReading) {
  EXPECT_FALSE(vm::motionFromDeviceMotion(NAN, 9.8, 0));
  EXPECT_FALSE(vm::motionFromDeviceMotion(0, INFINITY, 0));
  EXPECT_FALSE(vm::motionFromDeviceMotion(0, 0, 0)) << "a desktop browser without a sensor";
}

}  // namespace
