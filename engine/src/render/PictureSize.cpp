#include "render/PictureSize.h"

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

}  // namespace vm
