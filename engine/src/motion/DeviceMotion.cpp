/*
 * Converts an accelerometer reading to gravity's pull in g: y = 9.80665 gives -1.
 */
#include "motion/DeviceMotion.h"

#include <cmath>

namespace vm {

std::optional<Vec3> motionFromDeviceMotion(double x, double y, double z) {
  constexpr double kStandardGravity = 9.80665;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return std::nullopt;
  // Exact zeros count as no reading, so free fall must not be inferred.
  if (x == 0 && y == 0 && z == 0) return std::nullopt;
  return Vec3{static_cast<float>(-x / kStandardGravity), static_cast<float>(-y / kStandardGravity),
              static_cast<float>(-z / kStandardGravity)};
}

}  // namespace vm
