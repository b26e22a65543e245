/*
 * Forwards each collider pointer callback to its own argument-free event, keeping no state between
 * press, drag and release.
 */
#include "levels/input/DragArea.h"

#include "velmora/TypeRegistry.h"

VM_REGISTER(DragArea) {
  t.field("downEvent", &DragArea::downEvent);
  t.field("upEvent", &DragArea::upEvent);
  t.field("dragEvent", &DragArea::dragEvent);
  // The registered names begin with a capital, unlike the C++ methods they bind.
  t.method("OnMouseDown", &DragArea::onMouseDown);
  t.method("OnMouseDrag", &DragArea::onMouseDrag);
  t.method("OnMouseUp", &DragArea::onMouseUp);
}

void DragArea::onMouseDown() { downEvent.invoke(); }

void DragArea::onMouseDrag() { dragEvent.invoke(); }

void DragArea::onMouseUp() { upEvent.invoke(); }
