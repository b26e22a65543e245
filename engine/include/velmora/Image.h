#pragma once
#include "velmora/Graphic.h"
#include "velmora/Sprite.h"

namespace vm {

/// How an Image shows only part of itself.
enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

/// An interface picture stretched over its node's rect (or a plain colour without a sprite).
class Image : public Graphic {
 public:
  /// The picture; empty draws a flat rectangle of `color`.
  Sprite sprite;
  /// How the picture is cut to `fillAmount`; None shows it whole.
  FillMethod fillMethod = FillMethod::None;
  /// 0..1 of the picture shown.
  float fillAmount = 1;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  /// 2 top, 3 left.
  int fillOrigin = 0;
  /// Radial360: the shown part grows clockwise from fillOrigin.
  bool fillClockwise = true;
  /// Keeps the sprite's aspect inside the rect (letterboxed).
  bool preserveAspect = false;

  /// Sets the node's size to the sprite's native size (in layout units).
  void setNativeSize();
  /// Draws the picture, cut by the fill, over the node's rect.
  void draw(RenderContext& ctx) override;
};

}  // namespace vm
