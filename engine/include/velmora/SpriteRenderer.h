#pragma once
#include "velmora/Component.h"
#include "velmora/Math.h"
#include "velmora/Sprite.h"

namespace vm {

class RenderContext;

/// A world-space picture drawn by the camera, centred on its node.
class SpriteRenderer : public Component {
 public:
  /// The picture; empty draws nothing.
  Sprite sprite;
  /// Tint; its alpha is the "material" alpha tweens fade.
  Color color = Color::white();
  /// Size in world units; (0, 0) uses the sprite's native size / 100.
  Vec2 size{0, 0};
  /// Mirrors the picture left to right.
  bool flipX = false;
  /// Mirrors the picture top to bottom.
  bool flipY = false;
  /// Draw order among sprites: higher draws later (then child order).
  int sortingOrder = 0;

  /// `size`, or the native size / 100 when that is (0, 0); (0, 0) without a sprite.
  Vec2 drawSize() const;
  /// Draws the picture centred on the node, drawSize() across (× 100 under the canvas, where a
  /// world unit is 100 layout units), tinted by `color`.
  void draw(RenderContext& ctx);
};

}  // namespace vm
