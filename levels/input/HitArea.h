#pragma once
#include "velmora/ColliderEvents.h"
#include "velmora/Component.h"
#include "velmora/Event.h"

/// Like DragArea without the per-frame drag: the press and the release on the node's collider
/// become template events. Its move event has no engine notification behind it; only a
/// template binding (or code) that calls OnMouseMove raises it. Template form:
///   {"type": "HitArea", "mouseDownEvent": [...], "mouseMoveEvent": [...], "mouseUpEvent": [...]}
class HitArea : public vm::Component, public vm::IColliderPointerHandler {
 public:
  /// No arguments: the pointer went down on the collider.
  using MouseDownEvent = vm::Event;
  /// No arguments: raised by OnMouseMove.
  using MouseMoveEvent = vm::Event;
  /// No arguments: the press was released.
  using MouseUpEvent = vm::Event;

  MouseDownEvent mouseDownEvent;
  MouseMoveEvent mouseMoveEvent;
  MouseUpEvent mouseUpEvent;

  /// Raises mouseDownEvent.
  void onMouseDown() override;
  /// Raises mouseUpEvent.
  void onMouseUp() override;
  /// Raises mouseMoveEvent; bindable as "OnMouseMove".
  void OnMouseMove();
};
