// Placeholder until the widgets and the event system land; delete this file when they do.
// It gives the widget classes their out-of-line functions (drawing nothing) and registers the
// widget types, plus a "Button" that holds a click event nobody raises, so templates that use
// them load and check.
#include "velmora/CanvasGroup.h"
#include "velmora/Event.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/RectMask.h"
#include "velmora/SpriteRenderer.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

namespace vm {

void Text::draw(RenderContext&) {}
void Image::draw(RenderContext&) {}
void Image::setNativeSize() {
  if (node() && sprite) node()->setSize(sprite.nativeSize());
}
Vec2 SpriteRenderer::drawSize() const {
  if (size.x > 0 || size.y > 0) return size;
  return sprite.nativeSize() / 100.0f;
}
void SpriteRenderer::draw(RenderContext&) {}

namespace {
class ButtonPlaceholder : public Component {
 public:
  bool interactable = true;
  Event onClick;
};
}  // namespace

}  // namespace vm

using vm::ButtonPlaceholder;
using vm::CanvasGroup;
using vm::Graphic;
using vm::Image;
using vm::RectMask;
using vm::SpriteRenderer;
using vm::Text;

VM_REGISTER(Graphic) {
  t.field("color", &Graphic::color);
  t.field("raycastTarget", &Graphic::raycastTarget);
}

VM_REGISTER(Image) {
  t.base("Graphic");
  t.field("sprite", &Image::sprite).optional();
  t.field("fillMethod", &Image::fillMethod);
  t.field("fillAmount", &Image::fillAmount);
  t.field("fillOrigin", &Image::fillOrigin);
  t.field("fillClockwise", &Image::fillClockwise);
  t.field("preserveAspect", &Image::preserveAspect);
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

VM_REGISTER(CanvasGroup) {
  t.field("alpha", &CanvasGroup::alpha);
  t.field("interactable", &CanvasGroup::interactable);
  t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

VM_REGISTER(RectMask) {}

VM_REGISTER(SpriteRenderer) {
  t.field("sprite", &SpriteRenderer::sprite).optional();
  t.field("color", &SpriteRenderer::color);
  t.field("size", &SpriteRenderer::size);
  t.field("flipX", &SpriteRenderer::flipX);
  t.field("flipY", &SpriteRenderer::flipY);
  t.field("sortingOrder", &SpriteRenderer::sortingOrder);
}


