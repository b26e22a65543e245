#pragma once
#include <string>

#include "velmora/Math.h"

namespace vm {

/// A rectangle of a picture's pixels (top row first); empty: the whole picture.
struct PicturePart {
  int x = 0, y = 0, w = 0, h = 0;
  bool whole() const { return w <= 0 || h <= 0; }
  bool operator==(const PicturePart&) const = default;
  /// How a cache names it ("" for the whole picture).
  std::string name() const;
};

/// The pixel size a sprite's picture is made at for a quad with these screen corners showing
/// the part `uv` of it: the whole picture's size on screen, even when only a part (a fill) is
/// drawn, so a moving fill amount keeps using one raster. False when the quad is too small to
/// draw.
bool quadPicturePixels(const Vec2 corners[4], Rect uv, int& w, int& h);
/// The same for a polygon with texture coordinates (a fan): from the affine map uv → screen.
bool polygonPicturePixels(const Vec2* points, const Vec2* uvs, int count, int& w, int& h);
/// The part of a w × h picture that a quad (y-up screen corners) shows on a screen of `screen`
/// pixels, when only that part is worth making: the quad shows the whole picture upright,
/// unmirrored, at exactly its size on whole pixels (a plain copy, so a part copies the same
/// pixels), and the picture is longer than the screen across or down (a tall background).
/// Cut only along such a side. False: the whole picture is made.
bool shownPart(const Vec2 corners[4], Rect uv, int w, int h, Vec2 screen, PicturePart& part);

}  // namespace vm
