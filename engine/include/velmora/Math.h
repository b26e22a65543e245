#pragma once
#include <cmath>
#include <cstdint>

namespace vm {

/// A 2D vector or point, in whatever unit its space uses (screen pixels, layout units, world
/// units, metres); y points up everywhere.
struct Vec2 {
  float x = 0, y = 0;  ///< the coordinates
  /// (0, 0).
  constexpr Vec2() = default;
  /// (x_, y_).
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  /// Component-wise sum.
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  /// Component-wise difference (from o to this).
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  /// The opposite vector.
  constexpr Vec2 operator-() const { return {-x, -y}; }
  /// Scaled by s.
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  /// Divided by s; the caller keeps s away from 0 (there is no check).
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  /// Component-wise product (scales each axis, e.g. pivot * size); not a dot product.
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  /// Adds o in place.
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  /// Subtracts o in place.
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  /// Exact comparison of both components (no tolerance).
  constexpr bool operator==(const Vec2&) const = default;
  /// Euclidean length.
  float length() const { return std::sqrt(x * x + y * y); }
  /// Euclidean distance between two points.
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  /// a at t = 0, b at t = 1; t is not clamped (outside 0..1 it extrapolates).
  static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

/// A 3D vector; the game's payloads carry world positions in it (z is unused by the 2D engine).
struct Vec3 {
  float x = 0, y = 0, z = 0;  ///< the coordinates
  /// (0, 0, 0).
  constexpr Vec3() = default;
  /// (x_, y_, z_).
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  /// (v.x, v.y, 0); implicit, so a Vec2 passes where a Vec3 is expected.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}
  /// (x, y), dropping z.
  constexpr Vec2 xy() const { return {x, y}; }
  /// Exact comparison of all three components.
  constexpr bool operator==(const Vec3&) const = default;
};

/// An RGBA colour with float channels in 0..1 (not premultiplied); the default is opaque white,
/// which leaves a sprite as drawn.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;  ///< red, green, blue and opacity, 0..1
  /// Exact comparison of all four channels.
  constexpr bool operator==(const Color&) const = default;
  /// Opaque white (1, 1, 1, 1).
  static constexpr Color white() { return {1, 1, 1, 1}; }
  /// Opaque black (0, 0, 0, 1).
  static constexpr Color black() { return {0, 0, 0, 1}; }
  /// Fully transparent black (0, 0, 0, 0).
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  /// Parses "#rrggbb" or "#rrggbbaa" (hex digits of either case; alpha 1 when left out);
  /// returns false and leaves `out` alone on anything else.
  static bool parse(const char* text, Color& out);
};

/// An axis-aligned rectangle given by its lower-left corner and size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  ///< lower-left corner, width and height
  /// The lower-left corner (x, y).
  constexpr Vec2 min() const { return {x, y}; }
  /// The upper-right corner (x + w, y + h).
  constexpr Vec2 max() const { return {x + w, y + h}; }
  /// The middle point.
  constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
  /// True when p lies inside or on an edge; a rect of negative size contains nothing.
  constexpr bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
  /// Exact comparison of position and size.
  constexpr bool operator==(const Rect&) const = default;
};

/// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty). The default is the identity.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  ///< the matrix as in the formula above
  /// Scales by s, then rotates by `degrees` counter-clockwise, then moves by t (a node's
  /// local transform).
  static Affine2 trs(Vec2 t, float degrees, Vec2 s);
  /// This after o: (A * B).apply(p) == A.apply(B.apply(p)) (parent * child).
  Affine2 operator*(const Affine2& o) const;
  /// Maps a point (translation included).
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// Maps a direction or offset (translation left out).
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// The inverse transform; the identity when this one is singular (a zero scale).
  Affine2 inverse() const;
  /// Rotation in degrees of the x axis under this transform.
  float rotationDegrees() const;
  /// Lengths of the mapped x and y axes; y is negative when the transform mirrors.
  Vec2 scale() const;
};

/// Multiply degrees by this for radians.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace vm
