#include "render/PictureSize.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

// Solves the affine map uv → screen of a polygon from its first non-degenerate triangle and
// returns the screen length of the unit u and v vectors: the size of the whole picture.
bool pictureSize(const Vec2* p, const Vec2* uv, int n, float& w, float& h) {
  for (int j = 1; j < n; ++j)
    for (int k = j + 1; k < n; ++k) {
      Vec2 du1 = uv[j] - uv[0], du2 = uv[k] - uv[0];
      float det = du1.x * du2.y - du2.x * du1.y;
      if (std::abs(det) < 1e-6f) continue;
      Vec2 dp1 = p[j] - p[0], dp2 = p[k] - p[0];
      // Columns of A where dp = A * du.
      Vec2 colU = (dp1 * du2.y - dp2 * du1.y) / det;
      Vec2 colV = (dp2 * du1.x - dp1 * du2.x) / det;
      w = colU.length();
      h = colV.length();
      return true;
    }
  return false;
}

}  // namespace

bool quadPicturePixels(const Vec2 corners[4], Rect uv, int& w, int& h) {
  float edgeU = Vec2::distance(corners[0], corners[1]),
        edgeV = Vec2::distance(corners[0], corners[3]);
  if (edgeU < 0.5f || edgeV < 0.5f) return false;
  float fullW = std::abs(uv.w) > 1e-4f ? edgeU / std::abs(uv.w) : edgeU;
  float fullH = std::abs(uv.h) > 1e-4f ? edgeV / std::abs(uv.h) : edgeV;
  w = static_cast<int>(std::lround(fullW));
  h = static_cast<int>(std::lround(fullH));
  return true;
}

bool polygonPicturePixels(const Vec2* points, const Vec2* uvs, int count, int& w, int& h) {
  float fw = 0, fh = 0;
  if (!uvs || !pictureSize(points, uvs, count, fw, fh) || fw < 0.5f || fh < 0.5f) return false;
  w = static_cast<int>(std::lround(fw));
  h = static_cast<int>(std::lround(fh));
  return true;
}

std::string PicturePart::name() const {
  if (whole()) return {};
  return std::to_string(x) + "," + std::to_string(y) + "+" + std::to_string(w) + "x" +
         std::to_string(h);
}

bool shownPart(const Vec2 corners[4], Rect uv, int w, int h, Vec2 screen, PicturePart& part) {
  if (uv.x != 0 || uv.y != 0 || uv.w != 1 || uv.h != 1 || w <= 0 || h <= 0) return false;
  // Upright as the renderer sees it (it puts only such quads on whole pixels).
  if (std::abs(corners[0].y - corners[1].y) >= 1e-3f ||
      std::abs(corners[0].x - corners[3].x) >= 1e-3f)
    return false;
  // Where the renderer puts the corners: whole pixels, y down.
  float sx[4], sy[4];
  for (int i = 0; i < 4; ++i) {
    sx[i] = std::round(corners[i].x);
    sy[i] = std::round(screen.y - corners[i].y);
  }
  // uv (0,0), (1,0), (1,1), (0,1): bottom-left, bottom-right, top-right, top-left.
  float x0 = sx[0], x1 = sx[1], y0 = sy[2], y1 = sy[0];
  if (sx[3] != x0 || sx[2] != x1 || sy[1] != y1 || sy[3] != y0) return false;
  if (x1 - x0 != static_cast<float>(w) || y1 - y0 != static_cast<float>(h)) return false;
  int left = static_cast<int>(x0), top = static_cast<int>(y0);
  int screenW = static_cast<int>(std::lround(screen.x)),
      screenH = static_cast<int>(std::lround(screen.y));
  PicturePart p{0, 0, w, h};
  if (w > screenW) {
    p.x = std::clamp(-left, 0, w);
    p.w = std::clamp(screenW - left, 0, w) - p.x;
  }
  if (h > screenH) {
    p.y = std::clamp(-top, 0, h);
    p.h = std::clamp(screenH - top, 0, h) - p.y;
  }
  if (p.whole() || (p.w == w && p.h == h)) return false;
  part = p;
  return true;
}

}  // namespace vm
