#include "sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace vm {

Letterbox fitFrame(int outputW, int outputH, int aspectW, int aspectH) {
  if (outputW <= 0 || outputH <= 0 || aspectW <= 0 || aspectH <= 0) return {};
  // Work from whichever side limits, then round the other so the aspect error stays under a pixel.
  double aspect = static_cast<double>(aspectW) / aspectH;
  int w = outputW;
  int h = static_cast<int>(std::lround(w / aspect));
  if (h > outputH) {
    h = outputH;
    w = std::min(outputW, static_cast<int>(std::lround(h * aspect)));
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

Vec2 windowToFrame(Vec2 p, Vec2 windowSize, Vec2 outputSize, const Letterbox& box) {
  float sx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1;
  float sy = windowSize.y > 0 ? outputSize.y / windowSize.y : 1;
  // SDL reports whole window pixels; their centres are where the finger is.
  float px = (p.x + 0.5f) * sx - static_cast<float>(box.x);
  float py = (p.y + 0.5f) * sy - static_cast<float>(box.y);
  return {px, static_cast<float>(box.h) - py};
}

}  // namespace vm
