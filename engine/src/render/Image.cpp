/*
 * Draws a sprite, or a flat colour without one, into its node's rectangle. draw() works out the
 * visible part in unit-square coordinates and uses them twice, as picture coordinates and, through
 * the node's transform, as screen positions, so a partial fill cuts the picture instead of
 * squeezing it. Whole and linear fills go out as a quad, the rest as a fan.
 */
#include "velmora/Image.h"

#include "render/ImageGeometry.h"
#include "velmora/Node.h"
#include "velmora/RenderContext.h"
#include "velmora/TypeRegistry.h"

namespace vm {

void Image::setNativeSize() {
  if (!node() || !sprite) return;
  // One layout unit per picture pixel, the size the art was drawn for at design resolution.
  node()->setSize(sprite.nativeSize());
}

void Image::draw(RenderContext& ctx) {
  Node* n = node();
  if (!n) return;
  Rect r = n->localRect();
  if (preserveAspect && sprite) r = fitAspect(r, sprite.nativeSize(), n->rect().pivot);
  Affine2 m = n->localToWorld();
  auto at = [&](Vec2 unit) {
    return ctx.toScreen(m.apply({r.x + unit.x * r.w, r.y + unit.y * r.h}));
  };

  bool whole = fillMethod == FillMethod::None || fillAmount >= 1;
  if (whole || fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    // Horizontal at 0.25 from origin 1 gives {0.75, 0, 0.25, 1}: in a 200-wide rectangle, the last
    // 50 units.
    Rect part = whole ? Rect{0, 0, 1, 1} : linearFill(fillMethod, fillAmount, fillOrigin);
    if (part.w <= 0 || part.h <= 0) return;
    Vec2 corners[4] = {at(part.min()), at({part.x + part.w, part.y}), at(part.max()),
                       at({part.x, part.y + part.h})};
    ctx.drawSprite(sprite, corners, color, part);
    return;
  }
  std::vector<Vec2> fan = radialFill(fillAmount, fillOrigin, fillClockwise);
  // An amount of 0 or less yields an empty fan.
  if (fan.size() < 3) return;
  std::vector<Vec2> points;
  points.reserve(fan.size());
  for (Vec2 u : fan) points.push_back(at(u));
  ctx.drawPolygon(sprite, points.data(), fan.data(), static_cast<int>(fan.size()), color);
}

VM_REGISTER(Image) {
  t.base("Graphic");
  t.field("sprite", &Image::sprite).optional();  // without one the Image is a flat colour
  t.field("fillMethod", &Image::fillMethod);
  t.field("fillAmount", &Image::fillAmount);
  t.field("fillOrigin", &Image::fillOrigin);
  t.field("fillClockwise", &Image::fillClockwise);
  t.field("preserveAspect", &Image::preserveAspect);
  t.method("setNativeSize", &Image::setNativeSize);
}

}  // namespace vm
