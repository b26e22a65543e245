#pragma once
#include <optional>

#include "velmora/Math.h"

namespace vm {

/// The browser's `devicemotion` accelerationIncludingGravity (m/s², the W3C device axes: a
/// phone held upright reads y ≈ +9.81, the reaction to gravity) in the engine's reading: the
/// pull of gravity in g on the same axes (upright ≈ (0, -1, 0)). Nothing when the browser gave
/// no values (a desktop without a sensor sends NaN or all zeros).
std::optional<Vec3> motionFromDeviceMotion(double x, double y, double z);

}  // namespace vm
