#pragma once
#include "velmora/Component.h"
#include "velmora/Event.h"
#include "velmora/PointerEvents.h"

/// Turns the interface event system's press, drag and release on its node into template
/// events. The node must be a raycast target (an Image, say). Moves come only when the
/// pointer moves, after the event system's drag threshold; the release comes wherever the
/// finger is lifted. Template form:
///   {"type": "DragCompArea", "mouseDownEvent": [...], "mouseMoveEvent": [...], "mouseUpEvent":
///   [...]}
class DragCompArea : public vm::Component,
                     public vm::IDragHandler,
                     public vm::IPointerDownHandler,
                     public vm::IPointerUpHandler {
 public:
  /// No arguments: the pointer went down on the node.
  using MouseDownEvent = vm::Event;
  /// No arguments: one drag step.
  using MouseMoveEvent = vm::Event;
  /// No arguments: the press was released.
  using MouseUpEvent = vm::Event;

  MouseDownEvent mouseDownEvent;
  MouseMoveEvent mouseMoveEvent;
  MouseUpEvent mouseUpEvent;

  /// Raises mouseMoveEvent.
  void onDrag(vm::PointerEventData& eventData) override;
  /// Raises mouseDownEvent.
  void onPointerDown(vm::PointerEventData& eventData) override;
  /// Raises mouseUpEvent.
  void onPointerUp(vm::PointerEventData& eventData) override;

  // The same handlers without the event data, for template bindings.
  /// Raises mouseMoveEvent; bindable as "OnDrag".
  void OnDrag();
  /// Raises mouseDownEvent; bindable as "OnPointerDown".
  void OnPointerDown();
  /// Raises mouseUpEvent; bindable as "OnPointerUp".
  void OnPointerUp();
};
