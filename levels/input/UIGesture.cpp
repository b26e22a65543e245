/*
 * Compares the pointer at press and release to name a sideways flick. The press must come first,
 * since the release measures from its stored time and position. A move from x 500 to 250 in 0.1 s
 * gives -250, so "left".
 */
#include "levels/input/UIGesture.h"

#include <cmath>

#include "velmora/Input.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(UIGesture) {
  t.field("isHorizontal", &UIGesture::isHorizontal);
  t.field("gestureEvent", &UIGesture::gestureEvent);
  t.method("OnPointerDown", &UIGesture::OnPointerDown);
  t.method("OnPointerUp", &UIGesture::OnPointerUp);
  t.method("OnGesture", &UIGesture::OnGesture);
}

void UIGesture::onPointerDown(vm::PointerEventData&) { OnPointerDown(); }

void UIGesture::onPointerUp(vm::PointerEventData&) { OnPointerUp(); }

void UIGesture::OnPointerDown() {
  movetime = vm::Time::time();
  startP = vm::Vec3(vm::Input::mousePosition());
}

void UIGesture::OnPointerUp() {
  // Cleared first, so a release that is no flick doesn't report the previous flick's word.
  dirt = "";
  float dx = vm::Input::mousePosition().x - startP.x;
  float elapsed = vm::Time::time() - movetime;
  // Both limits are strict: exactly 200 pixels or exactly 0.2 s is no flick.
  if (isHorizontal && std::fabs(dx) > kMinDistance && elapsed < kMaxSeconds)
    dirt = dx > 0 ? "right" : "left";
  OnGesture();
}

void UIGesture::OnGesture() { gestureEvent.invoke({vm::Value(dirt)}); }
