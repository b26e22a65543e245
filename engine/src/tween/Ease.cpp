/*
 * Maps a tween's progress from 0 to 1 onto an eased factor, with one formula per curve chosen by a
 * switch. The curves start at 0 and end at 1, but the back and elastic ones leave that range on
 * the way. In-out curves join two half-size pieces at t = 0.5.
 */
#include <cmath>

#include "velmora/Tween.h"

namespace vm {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // 10% overshoot
// The in-out halves are drawn at half height, so the larger constant dips about 0.2 before halving
// and still overshoots by 0.1.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas meet at height 1, each shifted to its own lowest point. For t = 0.5 the second
// applies: t becomes about -0.045 and the result is 0.7656.
float outBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float inElastic(float t, float period) {
  // At t = 0 the formula leaves about -0.0005 for a period of 0.3, so the ends are returned
  // exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = period / 4;
  float u = t - 1;
  return -std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / period);
}

float outElastic(float t, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = period / 4;
  return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

}  // namespace

float easeValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      // For t = 0.75, u is -0.5 and the result is 0.9375.
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack: {
      float u = 2 * t;
      if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
      u -= 2;
      return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
    }
    case Ease::InElastic:
      return inElastic(t, kElasticPeriod);
    case Ease::OutElastic:
      return outElastic(t, kElasticPeriod);
    case Ease::InOutElastic: {
      // The in-out curve uses a longer period so each half swings as much as the one-sided ones.
      constexpr float period = kElasticPeriod * 1.5f;
      if (t < 0.5f) return 0.5f * inElastic(2 * t, period);
      return 0.5f * outElastic(2 * t - 1, period) + 0.5f;
    }
    case Ease::InBounce:
      // The in curve is the out curve turned around in both time and value.
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1 - outBounce(1 - 2 * t)) : 0.5f * outBounce(2 * t - 1) + 0.5f;
  }
  // A value matching no case behaves as linear.
  return t;
}

}  // namespace vm
