#include "MotionKeyboard.h"

#include <algorithm>
#include <cmath>

#include "velmora/Input.h"
#include "velmora/Motion.h"

namespace vm {
namespace {

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 scaled(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 plus(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
float length(Vec3 a) { return std::sqrt(dot(a, a)); }

}  // namespace

Vec3 turnToward(Vec3 from, Vec3 to, float fraction) {
  float angle = std::acos(std::clamp(dot(from, to), -1.0f, 1.0f));
  if (angle < 1e-4f || fraction >= 1) return to;
  Vec3 axis = cross(from, to);
  float len = length(axis);
  if (len < 1e-6f) {
    // Opposite directions: turn in the screen plane, as a hand turns a phone over.
    axis = std::fabs(from.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    axis = plus(axis, scaled(from, -dot(axis, from)));
    len = length(axis);
  }
  axis = scaled(axis, 1 / len);
  float step = angle * fraction;
  float c = std::cos(step), s = std::sin(step);
  // Rodrigues' rotation of `from` about `axis`.
  Vec3 r = plus(plus(scaled(from, c), scaled(cross(axis, from), s)),
                scaled(axis, dot(axis, from) * (1 - c)));
  return scaled(r, 1 / length(r));
}

void MotionKeyboard::reset() { *this = MotionKeyboard(); }

Vec3 MotionKeyboard::target() const {
  float roll = ((Input::getKey(Key::Right) ? 1.f : 0.f) - (Input::getKey(Key::Left) ? 1.f : 0.f)) *
               Motion::kMaxTilt;
  float pitch = ((Input::getKey(Key::Up) ? 1.f : 0.f) - (Input::getKey(Key::Down) ? 1.f : 0.f)) *
                Motion::kMaxTilt;
  float rest = std::sqrt(std::max(0.0f, 1 - roll * roll - pitch * pitch));
  float facing = upsideDown_ ? rest : -rest;
  // Up tips the top edge away: standing, the screen turns to the sky (z falls); lying, the
  // top edge dips (gravity pulls towards it, y rises).
  if (flat_) return {roll, pitch, facing};
  return {roll, facing, -pitch};
}

void MotionKeyboard::update(float dt) {
  if (Input::getKeyDown(Key::Flip)) upsideDown_ = !upsideDown_;
  if (Input::getKeyDown(Key::Flat)) flat_ = !flat_;
  if (Input::getKeyDown(Key::Reset)) upsideDown_ = flat_ = false;
  current_ = turnToward(current_, target(), 1 - std::exp(-kRate * dt));
}

}  // namespace vm
