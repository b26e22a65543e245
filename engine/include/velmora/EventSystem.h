#pragma once
#include <vector>

#include "velmora/Math.h"
#include "velmora/PointerEvents.h"

namespace vm {

class Graphic;
class Node;

/// One interface element under a screen point.
struct RaycastHit {
  /// The node whose Graphic was hit.
  Node* node = nullptr;
  /// The raycast-target Graphic under the point.
  Graphic* graphic = nullptr;
};

/// Delivers the pointer to the interface: every frame (input phase) it raycasts the canvas and
/// sends pointer down, up, click, drag and enter/exit to the handler components on the hit node
/// or, bubbling, its nearest ancestor that has one. Only the finger (button 0) is tracked;
/// hover is tracked while the finger is down, as on a touch screen.
///
/// A press goes to the nearest IPointerDownHandler; the release goes to that same node wherever
/// it happens, and a click follows when the click handler under the release point is the
/// pressed node. Once the press moves `dragThreshold` pixels, the nearest IDragHandler gets
/// begin-drag and then a drag on every movement; if that is another node than the pressed one,
/// the pressed node gets its release at once and loses the click.
class EventSystem {
 public:
  /// Every raycast-target Graphic under the screen point, topmost (last drawn) first.
  static void raycastAll(Vec2 screenPoint, std::vector<RaycastHit>& out);
  /// The node of the topmost raycast-target Graphic under the point, or null.
  static Node* topmostAt(Vec2 screenPoint);

  /// Pixels a press must move before it becomes a drag (default 10, setting "drag-threshold").
  static float dragThreshold();
  /// Sets the drag threshold in pixels; a negative one is refused (asserting builds abort).
  static void setDragThreshold(float pixels);

  /// The pointer as the event system last saw it.
  static const PointerEventData& pointer();
  /// True when an interface element lies under the pointer's current position.
  static bool isPointerOverElement();
  /// True when a raycast-target element drawn in front of `node` (after it in draw order and
  /// outside its subtree) lies under the screen point: a press there is not `node`'s.
  static bool isCoveredAt(Vec2 screenPoint, const Node* node);
  /// True while a press is in progress that began over something drawn in front of `node`
  /// (a button of a bar above it, a dialog over it). Content that reads the pointer directly
  /// rather than through handlers asks this so that it never sees a press meant for another.
  static bool isPressCovered(const Node* node);
  /// True while a press is in progress that a widget (a Button, a Toggle) took.
  static bool isPressOnWidget();

  /// Runs one frame of pointer processing (the input-phase hook calls this).
  static void process();
  /// Forgets any press in progress without sending events (engine start).
  static void reset();
};

}  // namespace vm
