/*
 * Holds stateless helpers that move dragged nodes, compare drops and switch marks. Following works
 * in world positions set from the pointer's screen position, while clamping and drop tests use
 * anchored positions, so the two kinds of value must not be mixed. Most helpers accept a null node
 * and then do nothing or report no match.
 */
#include "levels/input/DragRules.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "levels/LevelTool.h"
#include "velmora/Image.h"
#include "velmora/Input.h"
#include "velmora/Node.h"

void DragRules::follow(vm::Node* node) { LevelTool::followPointer(node); }

void DragRules::followX(vm::Node* node) {
  // The assert stops a debug build on a missing binding argument; with NDEBUG it vanishes, and the
  // check below it turns the call into a no-op.
  assert(node && "followX without a node: the binding needs a fixed argument");
  if (!node) return;
  node->setWorldPosition({vm::Input::mousePosition().x, node->worldPosition().y});
}

void DragRules::followY(vm::Node* node) {
  assert(node && "followY without a node: the binding needs a fixed argument");
  if (!node) return;
  node->setWorldPosition({node->worldPosition().x, vm::Input::mousePosition().y});
}

void DragRules::followWithOffset(vm::Node* node, vm::Vec2 offsetPixels) {
  assert(node && "followWithOffset without a node: the binding needs a fixed argument");
  if (!node) return;
  node->setWorldPosition(vm::Input::mousePosition() + offsetPixels);
}

void DragRules::clampAboveFloor(vm::Node* node, float floorY) {
  if (!node) return;
  vm::Vec2 p = node->anchoredPosition();
  if (p.y < floorY) node->setAnchoredPosition({p.x, floorY});
}

void DragRules::drawAt(vm::Node* node, int siblingIndex) {
  if (!node || !node->parent()) return;
  // Capped at the last valid index: asking for 9 among 4 children gives 3.
  node->setSiblingIndex(std::min(siblingIndex, node->parent()->childCount() - 1));
}

vm::Vec2 DragRules::anchored(const vm::Node* node) {
  // No node reads the same as a node at the origin, so callers that must tell them apart check for
  // null first, as the node version of within does.
  return node ? node->anchoredPosition() : vm::Vec2{};
}

bool DragRules::within(vm::Vec2 p, vm::Vec2 t, const Box& box) {
  // For a target at x = 100 and a box reaching 50 to each side, x = 150 passes here but fails the
  // strict test below.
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
  // In x, half-widths 10 and 5 with centres 15 apart just touch and count as overlapping; 16 apart
  // leaves a gap.
  return !apart;
}

vm::Node* DragRules::childMark(vm::Node* node, std::string_view name) {
  return LevelTool::childMark(node, name);
}

void DragRules::setChildMark(vm::Node* node, bool visible, std::string_view name) {
  // A missing child comes back as null, which setVisible ignores.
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
