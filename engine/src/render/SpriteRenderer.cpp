#include "velmora/SpriteRenderer.h"

#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/RenderContext.h"
#include "velmora/TypeRegistry.h"

namespace vm {

Vec2 SpriteRenderer::drawSize() const {
  if (size.x != 0 || size.y != 0) return size;
  // 100 picture pixels per world unit, as the design's 100 layout units per world unit.
  return sprite ? sprite.nativeSize() / 100.0f : Vec2{0, 0};
}

void SpriteRenderer::draw(RenderContext& ctx) {
  Node* n = node();
  if (!n || !sprite) return;
  Vec2 half = drawSize() / 2;
  // Inside the interface a world unit is 100 layout units, the design's ratio.
  Node* canvas = Engine::instance().canvas();
  if (canvas && (canvas == n || canvas->isAncestorOf(n))) half = half * 100.0f;
  Affine2 m = n->localToWorld();
  Vec2 corners[4] = {
      ctx.toScreen(m.apply({-half.x, -half.y})), ctx.toScreen(m.apply({half.x, -half.y})),
      ctx.toScreen(m.apply({half.x, half.y})), ctx.toScreen(m.apply({-half.x, half.y}))};
  Rect uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
  ctx.drawSprite(sprite, corners, color, uv);
}

VM_REGISTER(SpriteRenderer) {
  t.field("sprite", &SpriteRenderer::sprite).optional();
  t.field("color", &SpriteRenderer::color);
  t.field("size", &SpriteRenderer::size);
  t.field("flipX", &SpriteRenderer::flipX);
  t.field("flipY", &SpriteRenderer::flipY);
  t.field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace vm
