#include "render/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

// Where a ray from the square's centre at `degrees` leaves the unit square.
Vec2 edgePoint(float degrees) {
  float r = degrees * kDegToRad;
  float dx = std::cos(r), dy = std::sin(r);
  float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

float wrap360(float d) {
  d = std::fmod(d, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

}  // namespace

Rect fitAspect(Rect r, Vec2 native, Vec2 pivot) {
  if (native.x <= 0 || native.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  float want = native.x / native.y;
  if (r.w / r.h > want) {
    float w = r.h * want;
    r.x += (r.w - w) * pivot.x;
    r.w = w;
  } else {
    float h = r.w / want;
    r.y += (r.h - h) * pivot.y;
    r.h = h;
  }
  return r;
}

Rect linearFill(FillMethod method, float amount, int origin) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {0, 0, 0, 0};
  if (method == FillMethod::Horizontal)
    return origin == 1 ? Rect{1 - amount, 0, amount, 1} : Rect{0, 0, amount, 1};
  if (method == FillMethod::Vertical)
    return origin == 1 ? Rect{0, 1 - amount, 1, amount} : Rect{0, 0, 1, amount};
  return {0, 0, 1, 1};
}

std::vector<Vec2> radialFill(float amount, int origin, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  // Origins 0..3 are bottom, right, top, left; angles count anticlockwise from +x.
  static const float kStart[4] = {-90, 0, 90, 180};
  float start = kStart[std::clamp(origin, 0, 3)];
  float dir = clockwise ? -1.0f : 1.0f;
  float sweep = amount * 360.0f;

  std::vector<Vec2> fan{{0.5f, 0.5f}, edgePoint(start)};
  // The square's corners the sweep passes, in the order it meets them.
  std::vector<float> passed;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float along = wrap360((corner - start) * dir);
    if (along > 0 && along < sweep) passed.push_back(along);
  }
  std::sort(passed.begin(), passed.end());
  for (float along : passed) fan.push_back(edgePoint(start + dir * along));
  fan.push_back(edgePoint(start + dir * sweep));
  return fan;
}

}  // namespace vm
