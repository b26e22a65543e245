/*
 * Turns hex colour text into float colours and does the arithmetic of 2D affine transforms, from
 * building and combining them to reading rotation and scale back.
 */
#include "velmora/Math.h"

#include <cstring>

namespace vm {

bool Color::parse(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Alpha starts at 255, so six digits give an opaque colour: "#ff8000" becomes 1, 0.502, 0, 1. A
  // failed parse leaves out untouched.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      char ch = text[1 + i * 2 + k];
      int d = (ch >= '0' && ch <= '9')   ? ch - '0'
              : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
              : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                         : -1;
      if (d < 0) return false;
      byte = byte * 16 + static_cast<unsigned>(d);
    }
    v[i] = byte;
  }
  out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
  return true;
}

Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
  float r = degrees * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The right operand acts first, so parent * local maps local points into the parent's space.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::inverse() const {
  float det = a * d - b * c;
  // A zero scale on either axis cannot be undone; a default Affine2 is returned instead of
  // dividing by zero.
  if (det == 0) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine2::rotationDegrees() const { return std::atan2(b, a) / kDegToRad; }

Vec2 Affine2::scale() const {
  // A mirror on either axis is reported on y: scale (-1, 1) reads back as (1, -1) with half a
  // turn.
  return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d) * ((a * d - b * c) < 0 ? -1.f : 1.f)};
}

}  // namespace vm
