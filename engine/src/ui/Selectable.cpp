/*
 * Tracks whether the pointer is down and inside, and tints a graphic to show the pressed or
 * disabled state. Pointer handlers, onEnable and lateUpdate all end in refreshVisual, which
 * compares the wanted state and target with what is shown. An old tint is taken off before a new
 * one goes on, so tints do not multiply up.
 */
#include "velmora/Selectable.h"

#include "velmora/CanvasGroup.h"
#include "velmora/Graphic.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

namespace vm {
namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Puts back the channels the tint set; a channel someone changed since (a fade, a script)
// keeps its new value.
void untint(Color& now, Color applied, Color base) {
  // Exact comparison works because applied is a copy of the colour written. With base 0.8 and tint
  // 0.5 the channel holds 0.4: still 0.4 goes back to 0.8, while a later 0.6 stays.
  if (now.r == applied.r) now.r = base.r;
  if (now.g == applied.g) now.g = base.g;
  if (now.b == applied.b) now.b = base.b;
  if (now.a == applied.a) now.a = base.a;
}

}  // namespace

// One enabled CanvasGroup with interactable off, on this node or any ancestor, is enough to block
// it.
bool Selectable::isInteractable() const {
  if (!interactable) return false;
  for (const Node* n = node(); n; n = n->parent()) {
    for (auto& c : n->components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (g && c->alive() && c->enabled() && !g->interactable) return false;
    }
  }
  return true;
}

bool Selectable::isPressed() const { return pointerDown_ && pointerInside_; }

void Selectable::onPointerDown(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  pointerDown_ = true;
  refreshVisual();
}

void Selectable::onPointerUp(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  pointerDown_ = false;
  refreshVisual();
}

void Selectable::onPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  refreshVisual();
}

void Selectable::onPointerExit(PointerEventData&) {
  pointerInside_ = false;
  refreshVisual();
}

void Selectable::onEnable() { refreshVisual(); }

// Disabled components get no pointer events from the EventSystem, so the flags are cleared here or
// a stale press could show after re-enabling. The tint is removed directly, as refreshVisual might
// apply the disabled colour instead.
void Selectable::onDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  restoreTint();
  shown_ = VisualState::Normal;
}

// Polled so that writes to `interactable` or to a CanvasGroup above show without a setter.
void Selectable::lateUpdate() { refreshVisual(); }

Graphic* Selectable::tintTarget() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return node() ? node()->getComponent<Graphic>() : nullptr;
}

Selectable::VisualState Selectable::currentState() const {
  if (!isInteractable()) return VisualState::Disabled;
  if (isPressed()) return VisualState::Pressed;
  return VisualState::Normal;
}

void Selectable::refreshVisual() {
  VisualState want = currentState();
  Graphic* target = nullptr;
  if (transition == SelectableTransition::ColorTint && want != VisualState::Normal)
    target = tintTarget();
  // The target is compared too, so changing targetGraphic or transition during a press moves or
  // removes the tint.
  if (want == shown_ && target == tinted_.get()) return;
  restoreTint();
  shown_ = want;
  if (!target) return;
  tinted_ = target;
  baseColor_ = target->color;
  target->color = multiply(baseColor_, want == VisualState::Pressed ? pressedColor : disabledColor);
  appliedColor_ = target->color;
}

void Selectable::restoreTint() {
  if (Graphic* g = tinted_.get()) untint(g->color, appliedColor_, baseColor_);
  tinted_ = nullptr;
}

VM_REGISTER(Selectable) {
  t.field("interactable", &Selectable::interactable);
  t.field("transition", &Selectable::transition);
  t.field("targetGraphic", &Selectable::targetGraphic).optional();
  t.field("pressedColor", &Selectable::pressedColor);
  t.field("disabledColor", &Selectable::disabledColor);
}

}  // namespace vm
