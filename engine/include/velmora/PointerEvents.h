#pragma once
#include "velmora/Math.h"
#include "velmora/Object.h"

namespace vm {

class Node;

/// What the event system knows about the pointer (the finger) while it delivers an event.
/// Positions are screen pixels, origin bottom-left, y up. Handlers run on the main thread in
/// the frame's input phase, each inside a guard; the data is reused for the next event, so a
/// handler copies what it wants to keep.
struct PointerEventData {
  /// Which button caused the event; 0 is the finger / left mouse button.
  int button = 0;
  /// Where the pointer is now.
  Vec2 position;
  /// Movement since the previous frame.
  Vec2 delta;
  /// Where the current press began.
  Vec2 pressPosition;
  /// The node under the pointer this frame (the topmost raycast hit), or null.
  Ref<Node> pointerCurrentRaycast;
  /// The topmost hit when the press began.
  Ref<Node> pointerPressRaycast;
  /// The node that received the pointer down (or, lacking one, the click handler under it).
  Ref<Node> pointerPress;
  /// The node that will receive drag events for this press.
  Ref<Node> pointerDrag;
  /// The deepest node the pointer is over, for enter and exit.
  Ref<Node> pointerEnter;
  /// True once the press has moved past the drag threshold and begin-drag was sent.
  bool dragging = false;
  /// False once the press can no longer end in a click.
  bool eligibleForClick = false;
  /// A pointer-down handler may clear this to start dragging at the first movement.
  bool useDragThreshold = true;
  /// Presses on the same node in quick succession (1 for a single press).
  int clickCount = 0;
  /// Unscaled time of the last press, for clickCount.
  float clickTime = 0;
};

/// Receives the press of the pointer on the node or (when nothing nearer takes it) a descendant.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  /// The press began over the node; clearing eventData.useDragThreshold drags at once.
  virtual void onPointerDown(PointerEventData& eventData) = 0;
};

/// Receives the release of a press that went down on this handler, wherever it is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  /// The press that began on this handler ended (over it or not), or another node took it
  /// as a drag.
  virtual void onPointerUp(PointerEventData& eventData) = 0;
};

/// Receives a release over the same handler that took the press.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// Press and release over this handler (after onPointerUp); a drag taken by another node
  /// cancels it.
  virtual void onPointerClick(PointerEventData& eventData) = 0;
};

/// Receives the start of a drag, once the press has moved past the drag threshold.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  /// The first drag event; eventData.pressPosition is where the finger went down.
  virtual void onBeginDrag(PointerEventData& eventData) = 0;
};

/// Receives every pointer movement of a drag; implementing it is what makes a node draggable.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  /// Each frame the finger moved during the drag (a still finger sends nothing);
  /// eventData.delta is the movement.
  virtual void onDrag(PointerEventData& eventData) = 0;
};

/// Receives the release that ends a drag.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  /// The finger lifted after a drag (after onPointerUp and any click).
  virtual void onEndDrag(PointerEventData& eventData) = 0;
};

/// Receives the pointer entering the node or one of its descendants (while the finger is down).
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  /// The finger (down) moved onto the node or a descendant.
  virtual void onPointerEnter(PointerEventData& eventData) = 0;
};

/// Receives the pointer leaving the node and its descendants, or the finger lifting.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  /// The finger left the node's subtree, or lifted while over it.
  virtual void onPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace vm
