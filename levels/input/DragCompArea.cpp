/*
 * Gives each pointer action two ways in, the event system's handler and a bindable method without
 * arguments, which both end in the same template event.
 */
#include "levels/input/DragCompArea.h"

#include "velmora/TypeRegistry.h"

VM_REGISTER(DragCompArea) {
  t.field("mouseDownEvent", &DragCompArea::mouseDownEvent);
  t.field("mouseMoveEvent", &DragCompArea::mouseMoveEvent);
  t.field("mouseUpEvent", &DragCompArea::mouseUpEvent);
  t.method("OnDrag", &DragCompArea::OnDrag);
  t.method("OnPointerDown", &DragCompArea::OnPointerDown);
  t.method("OnPointerUp", &DragCompArea::OnPointerUp);
}

// The event data is dropped here, so listeners must read the pointer position themselves. The two
// method names differ only in the case of their first letter.
void DragCompArea::onDrag(vm::PointerEventData&) { OnDrag(); }

void DragCompArea::onPointerDown(vm::PointerEventData&) { OnPointerDown(); }

void DragCompArea::onPointerUp(vm::PointerEventData&) { OnPointerUp(); }

void DragCompArea::OnDrag() { mouseMoveEvent.invoke(); }

void DragCompArea::OnPointerDown() { mouseDownEvent.invoke(); }

void DragCompArea::OnPointerUp() { mouseUpEvent.invoke(); }
