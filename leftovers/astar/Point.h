#pragma once

/// A 2D point of two floats.
class Point {
 public:
  float x = 0;
  float y = 0;

  /// (0, 0).
  Point() = default;
  Point(float x, float y) : x(x), y(y) {}
  Point(const Point& p) = default;
  Point& operator=(const Point& p) = default;

  /// True when both coordinates are equal.
  bool compare(const Point& p) const;
};
