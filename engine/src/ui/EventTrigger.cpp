/*
 * Turns pointer callbacks into Event fields that are also registered by name. Each handler passes
 * its kind to raise, which asks entry for the matching field and invokes it with the pointer
 * position as the only argument.
 */
#include "velmora/EventTrigger.h"

#include <cassert>

#include "velmora/TypeRegistry.h"

namespace vm {

// Returns the field itself, not a copy, so changes made through the reference stay. Count is no
// real kind: it reaches the assert, and where asserts are compiled out the caller gets
// pointerDown, because a reference has to refer to something.
Event& EventTrigger::entry(EventTriggerType type) {
  switch (type) {
    case EventTriggerType::PointerDown:
      return pointerDown;
    case EventTriggerType::PointerUp:
      return pointerUp;
    case EventTriggerType::PointerClick:
      return pointerClick;
    case EventTriggerType::BeginDrag:
      return beginDrag;
    case EventTriggerType::Drag:
      return drag;
    case EventTriggerType::EndDrag:
      return endDrag;
    case EventTriggerType::PointerEnter:
      return pointerEnter;
    case EventTriggerType::PointerExit:
      return pointerExit;
    case EventTriggerType::Count:
      break;
  }
  assert(false && "EventTrigger::entry with an unknown kind");
  return pointerDown;
}

// Listeners learn the position but not the button, delta or click count.
void EventTrigger::raise(EventTriggerType type, const PointerEventData& eventData) {
  entry(type).invoke({Value(eventData.position)});
}

void EventTrigger::onPointerDown(PointerEventData& d) { raise(EventTriggerType::PointerDown, d); }
void EventTrigger::onPointerUp(PointerEventData& d) { raise(EventTriggerType::PointerUp, d); }
void EventTrigger::onPointerClick(PointerEventData& d) { raise(EventTriggerType::PointerClick, d); }
void EventTrigger::onBeginDrag(PointerEventData& d) { raise(EventTriggerType::BeginDrag, d); }
void EventTrigger::onDrag(PointerEventData& d) { raise(EventTriggerType::Drag, d); }
void EventTrigger::onEndDrag(PointerEventData& d) { raise(EventTriggerType::EndDrag, d); }
void EventTrigger::onPointerEnter(PointerEventData& d) { raise(EventTriggerType::PointerEnter, d); }
void EventTrigger::onPointerExit(PointerEventData& d) { raise(EventTriggerType::PointerExit, d); }

// A new kind needs a line here as well as a field, a case in entry and a handler.
VM_REGISTER(EventTrigger) {
  t.field("pointerDown", &EventTrigger::pointerDown);
  t.field("pointerUp", &EventTrigger::pointerUp);
  t.field("pointerClick", &EventTrigger::pointerClick);
  t.field("beginDrag", &EventTrigger::beginDrag);
  t.field("drag", &EventTrigger::drag);
  t.field("endDrag", &EventTrigger::endDrag);
  t.field("pointerEnter", &EventTrigger::pointerEnter);
  t.field("pointerExit", &EventTrigger::pointerExit);
}

}  // namespace vm
