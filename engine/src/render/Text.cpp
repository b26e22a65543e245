/*
 * Hands a Text to the render context for drawing, measures it by laying it out, and registers its
 * fields on top of those of Graphic.
 */
#include "velmora/Text.h"

#include <algorithm>
#include <cmath>

#include "render/Fonts.h"
#include "render/TextTextures.h"
#include "velmora/Node.h"
#include "velmora/RenderContext.h"
#include "velmora/TypeRegistry.h"

namespace vm {

void Text::draw(RenderContext& ctx) { ctx.drawText(*this, color); }

Vec2 Text::preferredSize() const {
  // Without text or a positive font size no font is requested.
  if (text.empty() || fontSize <= 0) return {0, 0};
  // At one pixel per layout unit the pixel layout is the layout-unit layout.
  int wrapWidth = wrap && node() ? static_cast<int>(std::lround(node()->size().x)) : 0;
  // A node 240.4 wide wraps at 240; a negative width becomes 0, the value also passed when
  // wrapping is off.
  TextBlock b =
      layoutText(Fonts::instance().text(fontSize, bold), text, std::max(wrapWidth, 0), lineSpacing);
  return {static_cast<float>(b.width), static_cast<float>(b.height)};
}

VM_REGISTER(Text) {
  t.base("Graphic");
  t.field("text", &Text::text);
  t.field("fontSize", &Text::fontSize);
  t.field("alignment", &Text::alignment);
  t.field("bold", &Text::bold);
  t.field("wrap", &Text::wrap);
  t.field("lineSpacing", &Text::lineSpacing);
}

}  // namespace vm
