#pragma once
#include "velmora/Math.h"

namespace vm {

/// Where the game frame sits inside a window's drawable area (pixels, origin top-left).
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Letterbox&) const = default;
};

/// The largest rect of aspect aspectW:aspectH that fits the output, centred.
Letterbox fitFrame(int outputW, int outputH, int aspectW, int aspectH);

/// The centre of a window pixel (SDL window coordinates, origin top-left) in frame pixels with
/// origin bottom-left, y up. `windowSize` and `outputSize` differ on high-DPI screens.
Vec2 windowToFrame(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize, const Letterbox& box);

}  // namespace vm
