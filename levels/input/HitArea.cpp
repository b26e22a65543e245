/*
 * Passes each pointer call straight on to its event and keeps no state, so a release or move is
 * raised even with no press before it.
 */
#include "levels/input/HitArea.h"

#include "velmora/TypeRegistry.h"

VM_REGISTER(HitArea) {
  t.field("mouseDownEvent", &HitArea::mouseDownEvent);
  t.field("mouseMoveEvent", &HitArea::mouseMoveEvent);
  t.field("mouseUpEvent", &HitArea::mouseUpEvent);
  // The capitalised template name runs the same override as the engine's notification.
  t.method("OnMouseDown", &HitArea::onMouseDown);
  t.method("OnMouseMove", &HitArea::OnMouseMove);
  t.method("OnMouseUp", &HitArea::onMouseUp);
}

void HitArea::onMouseDown() { mouseDownEvent.invoke(); }

void HitArea::onMouseUp() { mouseUpEvent.invoke(); }

void HitArea::OnMouseMove() { mouseMoveEvent.invoke(); }
