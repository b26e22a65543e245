#pragma once
#include "velmora/Component.h"
#include "velmora/Math.h"
#include "velmora/Sprite.h"

namespace vm {

class RenderContext;

/// A world-space picture drawn by the camera, centred on its node.
class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  /// Tint; its alpha is the "material" alpha tweens fade.
  Color color = Color::white();
  /// Size in world units; (0, 0) uses the sprite's native size / 100.
  Vec2 size{0, 0};
  bool flipX = false;
  bool flipY = false;
  /// Draw order among sprites: higher draws later (then child order).
  int sortingOrder = 0;

  Vec2 drawSize() const;
  void draw(RenderContext& ctx);
};

}  // namespace vm
