/*
 * Turns a seeded generator into random input: each call picks a kind of act by weight, draws its
 * spots and timings, plays it through the actor and returns a short description. All draws come
 * from the one generator, so their order matters: adding or moving one changes every later act for
 * the same seed. Sizes are given in layout units and scaled by the area's width over 750.
 */
#include "levels/support/RandomPlayer.h"

#include <algorithm>
#include <cmath>

namespace leveltest {
namespace {

constexpr vm::Vec3 kUpright{0, -1, 0};

// The weights add up to 100 for the full set, so there they read as percentages; for a smaller set
// only their ratios count.
struct Weighted {
  RandomAct act;
  int weight;
};
// Fingers far more often than the phone itself.
constexpr Weighted kWeights[] = {{kTap, 30},   {kHold, 10},  {kDrag, 15}, {kScribble, 10},
                                 {kSwipe, 10}, {kShake, 12}, {kTilt, 13}};

std::string where(vm::Vec2 p) {
  return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

}  // namespace

// The mask drops bits that stand for no act.
RandomPlayer::RandomPlayer(autoplay::Actor& actor, vm::Rect area, std::uint32_t seed, unsigned acts)
    : actor_(actor), area_(area), rng_(seed), acts_(acts & kAnyAct) {}

// The generator's raw output is the same on every standard library and its distributions
// are not, so the draws are made here.
float RandomPlayer::uniform(float lo, float hi) {
  // Dividing by 2^32 maps the 32-bit draw into 0 up to just under 1.
  double unit = static_cast<double>(rng_()) / 4294967296.0;
  return lo + static_cast<float>(unit) * (hi - lo);
}

int RandomPlayer::between(int lo, int hi) {
  // Both ends are included: for 4 to 12, a draw of 25 gives 4 + 25 % 9 = 11. lo must not exceed
  // hi.
  return lo + static_cast<int>(rng_() % static_cast<std::uint32_t>(hi - lo + 1));
}

vm::Vec2 RandomPlayer::anywhere() {
  // Braces evaluate from left to right, so x is drawn before y with every compiler and a seed
  // replays the same spots.
  return {uniform(area_.x, area_.x + area_.w), uniform(area_.y, area_.y + area_.h)};
}

vm::Vec2 RandomPlayer::near(vm::Vec2 p, float reach) {
  vm::Vec2 q{p.x + uniform(-reach, reach), p.y + uniform(-reach, reach)};
  q.x = std::clamp(q.x, area_.x, area_.x + area_.w);
  q.y = std::clamp(q.y, area_.y, area_.y + area_.h);
  return q;
}

RandomAct RandomPlayer::pick() {
  int total = 0;
  for (const Weighted& w : kWeights)
    if (acts_ & w.act) total += w.weight;
  // No act allowed gives the zero value, which act() plays as a one-second wait.
  if (total == 0) return RandomAct{};
  // With only taps and drags the total is 45; a roll of 32 passes the tap's 30, leaves 2, and
  // falls within the drag's 15.
  int roll = between(0, total - 1);
  for (const Weighted& w : kWeights) {
    if (!(acts_ & w.act)) continue;
    if (roll < w.weight) return w.act;
    roll -= w.weight;
  }
  return RandomAct{};
}

std::string RandomPlayer::act() {
  std::string what = "wait";
  switch (pick()) {
    case kTap: {
      vm::Vec2 p = anywhere();
      actor_.tap(p);
      what = "tap " + where(p);
      break;
    }
    case kHold: {
      vm::Vec2 p = anywhere();
      float seconds = uniform(0.3f, 2.5f);
      actor_.hold(p, seconds);
      what = "hold " + where(p) + " " + std::to_string(seconds) + " s";
      break;
    }
    case kDrag: {
      // Long enough not to be a tap: a wobbling press is one, and taps are a kind of their own.
      vm::Vec2 from = anywhere();
      vm::Vec2 to = anywhere();
      float unit = area_.w / 750;
      while (std::hypot(to.x - from.x, to.y - from.y) < 100 * unit) to = anywhere();
      actor_.drag(from, to, uniform(0.15f, 1.0f));
      what = "drag " + where(from) + " to " + where(to);
      break;
    }
    case kScribble:
      what = scribble();
      break;
    case kSwipe:
      what = swipe();
      break;
    case kShake:
      what = shake();
      break;
    case kTilt:
      what = tilt();
      break;
    default:
      actor_.wait(1);
      break;
  }
  actor_.frames(between(0, 20));
  return what;
}

std::string RandomPlayer::scribble() {
  float unit = area_.w / 750;  // pixels per layout unit
  vm::Vec2 at = anywhere();
  std::string what = "scribble from " + where(at);
  actor_.press(at);
  int strokes = between(4, 12);
  for (int i = 0; i < strokes; ++i) {
    vm::Vec2 from = at;
    at = near(at, 200 * unit);
    int steps = between(3, 10);
    // Starts at 1 because the finger is already at the stroke's start; the last step lands exactly
    // on its end.
    for (int k = 1; k <= steps; ++k)
      actor_.move(vm::Vec2::lerp(from, at, static_cast<float>(k) / static_cast<float>(steps)));
  }
  actor_.release();
  return what + " to " + where(at);
}

std::string RandomPlayer::swipe() {
  float unit = area_.w / 750;
  vm::Vec2 from = anywhere();
  float length = uniform(250, 600) * unit;
  float sign = between(0, 1) == 0 ? -1.0f : 1.0f;
  // The end is not clamped, so a flick may run out of the area.
  vm::Vec2 to = between(0, 1) == 0 ? vm::Vec2{from.x + sign * length, from.y}
                                   : vm::Vec2{from.x, from.y + sign * length};
  actor_.drag(from, to, uniform(0.05f, 0.2f));
  return "swipe " + where(from) + " to " + where(to);
}

std::string RandomPlayer::shake() {
  int count = between(1, 4);
  for (int i = 0; i < count; ++i) {
    actor_.shake();
    actor_.frames(between(2, 12));
  }
  return "shake x" + std::to_string(count);
}

// A phone tipped in the hand; turning it over is a deliberate act, not a tilt.
std::string RandomPlayer::tilt() {
  float lean = uniform(0.2f, 1.05f);
  float toward = uniform(0, 6.2831853f);
  // The sideways part is split over x and z, so the reading keeps length 1. At the largest lean y
  // is about -0.5, still on the upright side.
  float side = std::sin(lean);
  actor_.accel({side * std::cos(toward), -std::cos(lean), side * std::sin(toward)});
  actor_.wait(uniform(0.2f, 1.5f));
  actor_.accel(kUpright);
  return "tilt " + std::to_string(static_cast<int>(lean * 57.3f)) + " degrees";
}

}  // namespace leveltest
