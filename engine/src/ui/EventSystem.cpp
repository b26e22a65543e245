#include "velmora/EventSystem.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "SceneAccess.h"
#include "Subsystems.h"
#include "velmora/CanvasGroup.h"
#include "velmora/Engine.h"
#include "velmora/Graphic.h"
#include "velmora/Input.h"
#include "velmora/Log.h"
#include "velmora/Node.h"
#include "velmora/RectMask.h"
#include "velmora/Selectable.h"
#include "velmora/Settings.h"
#include "velmora/Time.h"

namespace vm {
namespace {

constexpr float kDefaultDragThreshold = 10;
// Presses on the same node closer together than this count as one multi-click.
constexpr float kMultiClickSeconds = 0.3f;

struct State {
  PointerEventData data;
  // Nodes that received enter and still wait for their exit, deepest first.
  std::vector<Ref<Node>> hovered;
  Ref<Node> lastPress;
  bool tracking = false;  // a press is in progress
  float threshold = kDefaultDragThreshold;
};

State& state() {
  static State s;
  return s;
}

bool blocksNothing(const Node* n) {
  for (auto& c : n->components()) {
    auto* g = dynamic_cast<CanvasGroup*>(c.get());
    if (g && c->alive() && c->enabled() && !g->blocksRaycasts) return true;
  }
  return false;
}

bool clipsOut(const Node* n, Vec2 p) {
  for (auto& c : n->components()) {
    if (dynamic_cast<RectMask*>(c.get()) && c->alive() && c->enabled() && !n->containsWorldPoint(p))
      return true;
  }
  return false;
}

// Collects hits in draw order: a node's own graphics, then its children's subtrees in order.
void collect(const Node* n, Vec2 p, std::vector<RaycastHit>& out) {
  if (!n->activeSelf() || n->destroyQueued()) return;
  if (blocksNothing(n) || clipsOut(n, p)) return;
  for (auto& c : n->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !c->alive() || !c->enabled() || !g->raycastTarget) continue;
    if (g->raycast(p)) out.push_back({const_cast<Node*>(n), g});
  }
  for (auto& child : n->children()) collect(child.get(), p, out);
}

// Walks the tree in draw order like collect; `passed` turns true once `node`'s subtree is
// behind, and a hit after that is drawn in front of it.
bool hitInFront(const Node* n, Vec2 p, const Node* node, bool& passed) {
  if (!n->activeSelf() || n->destroyQueued()) return false;
  if (blocksNothing(n) || clipsOut(n, p)) return false;
  if (n == node) {
    passed = true;
    return false;
  }
  if (passed) {
    for (auto& c : n->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && c->alive() && c->enabled() && g->raycastTarget && g->raycast(p)) return true;
    }
  }
  for (auto& child : n->children())
    if (hitInFront(child.get(), p, node, passed)) return true;
  return false;
}

// Off the live scene, or queued for destruction (itself or an ancestor): gone already.
bool goingAway(const Node* n) {
  if (!SceneAccess::live(n)) return true;
  for (; n; n = n->parent())
    if (n->destroyQueued()) return true;
  return false;
}

template <class H>
bool hasHandler(const Node* n) {
  if (goingAway(n)) return false;
  for (auto& c : n->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The hit node or its nearest ancestor with a live handler of kind H.
template <class H>
Node* handlerNode(Node* from) {
  for (Node* n = from; n; n = n->parent())
    if (hasHandler<H>(n)) return n;
  return nullptr;
}

// Sends one event to every live handler of kind H on the node, each inside a guard.
template <class H>
void execute(Node* n, void (H::*fn)(PointerEventData&), const char* hook) {
  if (!n || goingAway(n)) return;
  // Handlers may detach nodes or add components; the copies keep both alive meanwhile.
  auto keepNode = n->shared_from_this();
  std::vector<std::shared_ptr<Component>> comps = n->components();
  for (auto& c : comps) {
    auto* h = dynamic_cast<H*>(c.get());
    if (!h || !c->isActiveAndEnabled()) continue;
    guarded(SceneAccess::describe(c.get(), hook), [&] { (h->*fn)(state().data); });
  }
}

Node* commonAncestor(Node* a, Node* b) {
  for (Node* n = b; n; n = n->parent())
    if (n == a || n->isAncestorOf(a)) return n;
  return nullptr;
}

void exitAll() {
  State& s = state();
  auto hovered = std::move(s.hovered);
  s.hovered.clear();
  for (auto& r : hovered)
    if (Node* n = r.get()) execute(n, &IPointerExitHandler::onPointerExit, "onPointerExit");
}

// Exits the nodes the pointer left and enters the ones it reached, up to their common ancestor.
void updateHover(Node* target) {
  State& s = state();
  PointerEventData& d = s.data;
  Node* current = d.pointerEnter.get();
  if (!target || !current) {
    exitAll();
    d.pointerEnter = nullptr;
    if (!target) return;
    current = nullptr;
  }
  if (current == target) return;
  Node* common = current ? commonAncestor(current, target) : nullptr;
  std::vector<std::shared_ptr<Object>> keep;  // the chains stay valid while handlers run
  std::vector<Node*> exits, enters;
  for (Node* n = current; n && n != common; n = n->parent()) {
    exits.push_back(n);
    keep.push_back(n->shared_from_this());
  }
  for (Node* n = target; n && n != common; n = n->parent()) {
    enters.push_back(n);
    keep.push_back(n->shared_from_this());
  }
  for (Node* n : exits) {
    execute(n, &IPointerExitHandler::onPointerExit, "onPointerExit");
    std::erase_if(s.hovered, [n](const Ref<Node>& r) { return !r || r.get() == n; });
  }
  d.pointerEnter = target;
  for (Node* n : enters) {
    execute(n, &IPointerEnterHandler::onPointerEnter, "onPointerEnter");
    s.hovered.push_back(n);
  }
}

void beginPress(Vec2 pos, Node* hit) {
  State& s = state();
  PointerEventData& d = s.data;
  d.button = 0;
  d.position = pos;
  d.delta = {};
  d.pressPosition = pos;
  d.pointerPressRaycast = hit;
  d.eligibleForClick = true;
  d.dragging = false;
  d.useDragThreshold = true;
  s.tracking = true;
  updateHover(hit);

  Node* down = handlerNode<IPointerDownHandler>(hit);
  Node* pressed = down ? down : handlerNode<IPointerClickHandler>(hit);
  float now = Time::unscaledTime();
  bool again = pressed && s.lastPress.get() == pressed && now - d.clickTime < kMultiClickSeconds;
  d.clickCount = again ? d.clickCount + 1 : 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  if (pressed) s.lastPress = pressed;
  d.pointerDrag = handlerNode<IDragHandler>(hit);
  execute(down, &IPointerDownHandler::onPointerDown, "onPointerDown");
}

// Drags follow movement only: a finger held still sends nothing.
void processDrag() {
  State& s = state();
  PointerEventData& d = s.data;
  if (!d.pointerDrag || d.delta == Vec2{}) return;
  if (!d.dragging) {
    bool far = !d.useDragThreshold || Vec2::distance(d.pressPosition, d.position) >= s.threshold;
    if (!far) return;
    execute(d.pointerDrag.get(), &IBeginDragHandler::onBeginDrag, "onBeginDrag");
    d.dragging = true;
  }
  // A drag taken by another node than the pressed one ends that press without a click.
  Node* pressed = d.pointerPress.get();
  if (pressed && pressed != d.pointerDrag.get()) {
    execute(pressed, &IPointerUpHandler::onPointerUp, "onPointerUp");
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
  }
  execute(d.pointerDrag.get(), &IDragHandler::onDrag, "onDrag");
}

void endPress(Node* hit) {
  State& s = state();
  PointerEventData& d = s.data;
  Node* pressed = d.pointerPress.get();
  execute(pressed, &IPointerUpHandler::onPointerUp, "onPointerUp");
  pressed = d.pointerPress.get();
  Node* clickNode = handlerNode<IPointerClickHandler>(hit);
  if (pressed && pressed == clickNode && d.eligibleForClick)
    execute(pressed, &IPointerClickHandler::onPointerClick, "onPointerClick");
  if (d.dragging) execute(d.pointerDrag.get(), &IEndDragHandler::onEndDrag, "onEndDrag");
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  s.tracking = false;
  updateHover(nullptr);  // the finger lifted
}

}  // namespace

void EventSystem::raycastAll(Vec2 screenPoint, std::vector<RaycastHit>& out) {
  out.clear();
  Node* canvas = Engine::instance().canvas();
  if (!canvas) return;
  collect(canvas, screenPoint, out);
  std::reverse(out.begin(), out.end());
}

Node* EventSystem::topmostAt(Vec2 screenPoint) {
  std::vector<RaycastHit> hits;
  raycastAll(screenPoint, hits);
  return hits.empty() ? nullptr : hits.front().node;
}

float EventSystem::dragThreshold() { return state().threshold; }

void EventSystem::setDragThreshold(float pixels) {
  assert(pixels >= 0 && "drag threshold must not be negative");
  if (pixels < 0) return;
  state().threshold = pixels;
}

const PointerEventData& EventSystem::pointer() { return state().data; }

bool EventSystem::isPointerOverElement() { return topmostAt(Input::mousePosition()) != nullptr; }

bool EventSystem::isCoveredAt(Vec2 screenPoint, const Node* node) {
  Node* canvas = Engine::instance().canvas();
  if (!canvas || !node) return false;
  bool passed = false;
  return hitInFront(canvas, screenPoint, node, passed);
}

bool EventSystem::isPressCovered(const Node* node) {
  const State& s = state();
  return s.tracking && isCoveredAt(s.data.pressPosition, node);
}

bool EventSystem::isPressOnWidget() {
  const State& s = state();
  Node* pressed = s.tracking ? s.data.pointerPressRaycast.get() : nullptr;
  // The node the press went to, found as the press itself bubbles.
  for (Node* n = pressed; n; n = n->parent()) {
    if (n->getComponent<Selectable>()) return true;
    if (hasHandler<IPointerDownHandler>(n) || hasHandler<IPointerClickHandler>(n)) return false;
  }
  return false;
}

void EventSystem::process() {
  if (!Engine::instance().canvas()) return;
  State& s = state();
  bool pressed = Input::getMouseButtonDown(0);
  bool released = Input::getMouseButtonUp(0);
  if (!pressed && !s.tracking) return;  // as on a touch screen, nothing happens between presses

  Vec2 pos = Input::mousePosition();
  Node* hit = topmostAt(pos);
  std::shared_ptr<Object> keepHit = hit ? hit->shared_from_this() : nullptr;
  PointerEventData& d = s.data;
  d.pointerCurrentRaycast = hit;
  if (pressed) {
    beginPress(pos, hit);
  } else {
    d.delta = pos - d.position;
    d.position = pos;
    updateHover(hit);
    // Movement of the release frame still reaches the drag before the release ends it.
    processDrag();
  }
  if (s.tracking && (released || !Input::getMouseButton(0))) endPress(hit);
}

void EventSystem::reset() {
  float threshold = state().threshold;
  state() = State{};
  state().threshold = threshold;
}

void installEventSystem(Engine& e) {
  EventSystem::reset();
  int threshold =
      Settings::instance().getInt("drag-threshold", static_cast<int>(kDefaultDragThreshold));
  EventSystem::setDragThreshold(static_cast<float>(std::max(threshold, 0)));
  e.addPhaseHook(FramePhase::Input, [] { EventSystem::process(); });
}

}  // namespace vm
