#pragma once
#include "velmora/Component.h"
#include "velmora/Math.h"

namespace vm {

class RenderContext;

/// Base of drawable interface elements (Image, Text): a colour and whether it catches pointer
/// raycasts.
class Graphic : public Component {
 public:
  /// Tint times the picture; opaque white leaves it as drawn.
  Color color = Color::white();
  /// False lets the pointer through to what lies behind.
  bool raycastTarget = true;

  /// The colour's alpha.
  float alpha() const { return color.a; }
  /// Sets the colour's alpha (no clamping).
  void setAlpha(float a) { color.a = a; }
  /// Draws the element into its node's rect.
  virtual void draw(RenderContext& ctx) = 0;
  /// True when a raycast at this screen point should hit this element (inside its rect).
  virtual bool raycast(Vec2 screenPoint) const;
};

}  // namespace vm
