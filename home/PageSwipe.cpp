/*
 * Decides only when a drag ends, comparing the release point with the press point, whether to
 * invoke a page-turn event.
 */
#include "home/PageSwipe.h"

#include <cmath>

#include "velmora/Engine.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(PageSwipe) {
  t.field("swipeLeft", &PageSwipe::swipeLeft);
  t.field("swipeRight", &PageSwipe::swipeRight);
}

void PageSwipe::onBeginDrag(vm::PointerEventData&) {}

void PageSwipe::onDrag(vm::PointerEventData&) {}

void PageSwipe::onEndDrag(vm::PointerEventData& eventData) {
  // At scale 2 the 90 units become 180: a move of (-200, 90) invokes swipeLeft, (-200, 110) is too
  // steep.
  float scale = vm::Engine::instance().canvasScale();
  vm::Vec2 moved = eventData.position - eventData.pressPosition;
  // Mostly sideways: a drag up or down the grid is no page turn.
  if (std::fabs(moved.x) < kMinDistance * scale || std::fabs(moved.x) < 2 * std::fabs(moved.y))
    return;
  (moved.x < 0 ? swipeLeft : swipeRight).invoke();
}
