#pragma once
#include "velmora/Math.h"

namespace vm {

/// The pixel size a sprite's picture is made at for a quad with these screen corners showing
/// the part `uv` of it: the whole picture's size on screen, even when only a part (a fill) is
/// drawn, so a moving fill amount keeps using one raster. False when the quad is too small to
/// draw.
bool quadPicturePixels(const Vec2 corners[4], Rect uv, int& w, int& h);
/// The same for a polygon with texture coordinates (a fan): from the affine map uv → screen.
bool polygonPicturePixels(const Vec2* points, const Vec2* uvs, int count, int& w, int& h);

}  // namespace vm
