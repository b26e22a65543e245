/*
 * A click with button 0, or a direct press() call, fires onClick while the button is active,
 * enabled and interactable.
 */
#include "velmora/Button.h"

#include "velmora/TypeRegistry.h"

namespace vm {

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

void Button::onPointerClick(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  press();
}

VM_REGISTER(Button) {
  t.base("Selectable");
  t.field("onClick", &Button::onClick);
  t.method("press", &Button::press);
}

}  // namespace vm
