#pragma once
#include "velmora/Math.h"
#include "velmora/Sprite.h"

namespace vm {

class Node;
class Text;

/// What a drawing component may ask of the renderer while it draws. Corners are screen
/// pixels (origin bottom-left, y up) in the order lower-left, lower-right, upper-right,
/// upper-left.
class RenderContext {
 public:
  virtual ~RenderContext() = default;
  /// Draws `sprite` (or a flat quad when the sprite is empty) over the four corners, showing
  /// the part `uv` of the picture (0..1, origin bottom-left), tinted and faded by `color`
  /// times the inherited group alpha.
  virtual void drawSprite(const Sprite& sprite, const Vec2 corners[4], Color color,
                          Rect uv = {0, 0, 1, 1}) = 0;
  /// Draws a filled polygon (a fan around points[0]) — radial fills and simple shapes.
  virtual void drawPolygon(const Sprite& sprite, const Vec2* points, const Vec2* uvs, int count,
                           Color color) = 0;
  /// Screen position of a world position of the node being drawn (interface nodes are already
  /// in pixels; sprites go through the camera).
  virtual Vec2 toScreen(Vec2 world) const = 0;
  /// Pixels per layout unit (interface) or per world unit (sprites) for the current node.
  virtual float pixelScale() const = 0;
  /// The product of the CanvasGroup alphas above the current node.
  virtual float groupAlpha() const = 0;
  /// Draws a Text component inside its node's rect, rendered at the pixel size it is shown
  /// (crisp at any screen size), tinted by `color` times the group alpha.
  virtual void drawText(const Text& /*text*/, Color /*color*/) {}
};

/// A component the renderer draws in tree order besides the built-in ones (particles).
class Drawable {
 public:
  virtual ~Drawable() = default;
  /// Draws the component for this frame, in its node's place in the tree (among world sprites
  /// as one of sortingOrder 0); a throw is logged and the frame goes on.
  virtual void draw(RenderContext& ctx) = 0;
};

}  // namespace vm
