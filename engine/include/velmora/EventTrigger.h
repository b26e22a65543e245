#pragma once
#include "velmora/Component.h"
#include "velmora/Event.h"
#include "velmora/PointerEvents.h"

namespace vm {

/// The pointer events an EventTrigger can pass on.
enum class EventTriggerType {
  PointerDown = 0,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag,
  PointerEnter,
  PointerExit,
  Count
};

/// Passes the pointer events its node receives on to template bindings, each event with the
/// pointer position (Vec2, screen pixels) as its argument. It handles every kind, so it takes
/// them all from handlers further up, whether an entry is bound or not. Template form:
///   {"type": "EventTrigger", "pointerDown": [{"target": "", "type": "Level", "method": "press"}],
///    "drag": [...], "endDrag": [...]}
/// with the fields pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag, pointerEnter,
/// pointerExit, each optional.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  /// One entry per kind, each raised with the pointer position (Vec2, screen pixels).
  Event pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag, pointerEnter, pointerExit;

  /// The entry of one kind.
  Event& entry(EventTriggerType type);

  void onPointerDown(PointerEventData& eventData) override;   ///< raises pointerDown
  void onPointerUp(PointerEventData& eventData) override;     ///< raises pointerUp
  void onPointerClick(PointerEventData& eventData) override;  ///< raises pointerClick
  void onBeginDrag(PointerEventData& eventData) override;     ///< raises beginDrag
  void onDrag(PointerEventData& eventData) override;          ///< raises drag
  void onEndDrag(PointerEventData& eventData) override;       ///< raises endDrag
  void onPointerEnter(PointerEventData& eventData) override;  ///< raises pointerEnter
  void onPointerExit(PointerEventData& eventData) override;   ///< raises pointerExit

 private:
  void raise(EventTriggerType type, const PointerEventData& eventData);
};

}  // namespace vm
