/*
 * Moves dragged pieces with the pointer, holds them inside the level, tests drops against targets
 * and switches marks on or off. The class holds no state: each call works on the nodes or
 * positions passed in. The follow variants write a world position from the pointer and then let
 * keepInReach pull the piece back, so correction must come after the move. Drop tests read
 * anchored positions instead, which means they see the piece where that correction left it.
 */
#include "levels/input/DragRules.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "levels/LevelScript.h"
#include "levels/LevelTool.h"
#include "velmora/Image.h"
#include "velmora/Input.h"
#include "velmora/Node.h"

namespace {

/// `value` kept within [low, high]; the middle when the range is empty (a piece larger than
/// the area).
float clampOrCentre(float value, float low, float high) {
  // std::clamp is undefined when low exceeds high, so the empty range has to be caught first.
  if (low > high) return (low + high) / 2;
  return std::clamp(value, low, high);
}

}  // namespace

void DragRules::follow(vm::Node* node) {
  assert(node && "moveDragYun without a node: the binding needs a fixed argument");
  if (!node) return;
  node->setWorldPosition(vm::Input::mousePosition());
  keepInReach(node);
}

void DragRules::followX(vm::Node* node) {
  assert(node && "followX without a node: the binding needs a fixed argument");
  if (!node) return;
  // Only the pointer's y is ignored; keepInReach can still shift the piece vertically if it lies
  // too near an edge.
  node->setWorldPosition({vm::Input::mousePosition().x, node->worldPosition().y});
  keepInReach(node);
}

void DragRules::followY(vm::Node* node) {
  assert(node && "followY without a node: the binding needs a fixed argument");
  if (!node) return;
  node->setWorldPosition({node->worldPosition().x, vm::Input::mousePosition().y});
  keepInReach(node);
}

void DragRules::followWithOffset(vm::Node* node, vm::Vec2 offsetPixels) {
  assert(node && "followWithOffset without a node: the binding needs a fixed argument");
  if (!node) return;
  node->setWorldPosition(vm::Input::mousePosition() + offsetPixels);
  keepInReach(node);
}

const vm::Node* DragRules::levelArea(const vm::Node* node) {
  // The search starts at the parent, so a node carrying the level script itself is not its own
  // area.
  for (const vm::Node* n = node ? node->parent() : nullptr; n; n = n->parent())
    if (n->getComponent<LevelScript>()) return n;
  return nullptr;
}

void DragRules::keepInReach(vm::Node* node) {
  if (!node || !node->isRect()) return;
  const vm::Node* area = levelArea(node);
  if (!area) return;
  vm::Vec2 size = area->size();
  // The size divides below, so an area without extent leaves the piece unclamped.
  if (size.x <= 0 || size.y <= 0) return;
  // World bounds are screen pixels; the reach is in the area's layout units.
  vm::Rect bounds = area->worldBounds();
  // Converts the reach to pixels per axis: an area 720 units wide shown 1080 pixels wide gives 60
  // * 1080 / 720 = 90.
  vm::Vec2 reach{kReach * bounds.w / size.x, kReach * bounds.h / size.y};
  vm::Rect piece = node->worldBounds();
  // With a reach of 90, a piece 100 pixels wide gets an inset of 50 and stays wholly inside, while
  // one 400 wide gets 90 and may stick out by 110.
  vm::Vec2 inset{std::min(reach.x, piece.w / 2), std::min(reach.y, piece.h / 2)};
  vm::Vec2 centre = piece.center();
  vm::Vec2 kept{clampOrCentre(centre.x, bounds.x + inset.x, bounds.x + bounds.w - inset.x),
                clampOrCentre(centre.y, bounds.y + inset.y, bounds.y + bounds.h - inset.y)};
  if (kept.x == centre.x && kept.y == centre.y) return;
  // Applied as a shift because the pivot need not be at the centre: a centre at 1100 with a limit
  // of 990 moves the node by -110.
  node->setWorldPosition(node->worldPosition() + (kept - centre));
}

void DragRules::clampAboveFloor(vm::Node* node, float floorY) {
  if (!node) return;
  vm::Vec2 p = node->anchoredPosition();
  if (p.y < floorY) node->setAnchoredPosition({p.x, floorY});
}

void DragRules::drawAt(vm::Node* node, int siblingIndex) {
  if (!node || !node->parent()) return;
  node->setSiblingIndex(std::min(siblingIndex, node->parent()->childCount() - 1));
}

vm::Vec2 DragRules::anchored(const vm::Node* node) {
  return node ? node->anchoredPosition() : vm::Vec2{};
}

bool DragRules::within(vm::Vec2 p, vm::Vec2 t, const Box& box) {
  // With around(50) and a target at x 100, a piece at x 150 is outside; with closed() it is
  // inside.
  if (box.inclusive)
    return t.x - box.left <= p.x && p.x <= t.x + box.right && t.y - box.below <= p.y &&
           p.y <= t.y + box.above;
  return t.x - box.left < p.x && p.x < t.x + box.right && t.y - box.below < p.y &&
         p.y < t.y + box.above;
}

bool DragRules::within(const vm::Node* dragged, const vm::Node* target, const Box& box) {
  if (!dragged || !target) return false;
  return within(anchored(dragged), anchored(target), box);
}

bool DragRules::overlaps(vm::Vec2 a, vm::Vec2 halfA, vm::Vec2 b, vm::Vec2 halfB) {
  // Apart only when a gap separates them on some axis; edges that touch still overlap.
  bool apart = a.x + halfA.x < b.x - halfB.x || a.x - halfA.x > b.x + halfB.x ||
               a.y - halfA.y > b.y + halfB.y || a.y + halfA.y < b.y - halfB.y;
  return !apart;
}

vm::Node* DragRules::childMark(vm::Node* node, std::string_view name) {
  return LevelTool::childMark(node, name);
}

void DragRules::setChildMark(vm::Node* node, bool visible, std::string_view name) {
  setVisible(childMark(node, name), visible);
}

void DragRules::showMark(vm::Image* mark, std::string_view loadPath) {
  LevelTool::showMark(mark, std::string(loadPath));
}

void DragRules::hideMark(vm::Image* mark) {
  if (mark) mark->node()->setActive(false);
}

void DragRules::setVisible(vm::Node* node, bool visible) {
  if (node) node->setActive(visible);
}

void DragRules::setPickable(vm::Node* node, bool pickable) {
  if (!node) return;
  // Only the Image's raycast flag changes, so the piece stays visible; a node without an Image is
  // left alone.
  if (auto* image = node->getComponent<vm::Image>()) image->raycastTarget = pickable;
}
