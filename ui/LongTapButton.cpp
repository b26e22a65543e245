/*
 * Turns pointer events into tap, long-tap and repeat callbacks: a press starts a hold timer, whose
 * expiry sets the flag that lets the per-frame update repeat, and release or exit cancels both.
 */
#include "ui/LongTapButton.h"

#include <utility>

#include "ui/TimerDelay.h"
#include "velmora/Button.h"
#include "velmora/Node.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

void LongTapButton::setOnTap(std::function<void()> action) { tapAction = std::move(action); }

void LongTapButton::setOnLongTap(std::function<void()> action) {
  longTapAction = std::move(action);
}

void LongTapButton::setOnLongAlwaysTap(std::function<void()> action) {
  longAlwaysAction = std::move(action);
}

void LongTapButton::awake() { btn = node()->getComponent<vm::Button>(); }

void LongTapButton::update() {
  if (!longAlwaysAction || !isLongTap) return;
  timeCount += vm::Time::deltaTime();
  if (timeCount < repeatTime) return;
  // Time beyond the interval is dropped: with 0.1 s, a 0.25 s frame gives one repeat, not two.
  timeCount = 0;
  longAlwaysAction();
}

void LongTapButton::onPointerDown(vm::PointerEventData&) {
  isDown = true;
  isLongTap = false;
  stopTimer();
  iEnumerator = TimerDelay::DelayToInvoke(
      this,
      [this] {
        // The timer has fired, so its id is cleared before the callback and stopTimer won't stop a
        // finished routine.
        iEnumerator = 0;
        isLongTap = true;
        if (longTapAction) longTapAction();
      },
      holdTime);
}

void LongTapButton::onPointerUp(vm::PointerEventData&) {
  // A press that left the button was given up there; its release is no tap.
  bool wasDown = isDown;
  isDown = false;
  stopTimer();
  // Must run before isLongTap is cleared, or releasing a long tap would also count as a tap.
  if (tapAction && wasDown && !isLongTap) tapAction();
  isLongTap = false;
}

void LongTapButton::onPointerExit(vm::PointerEventData&) {
  isDown = false;
  stopTimer();
  // Ends the repeats; sliding back in needs a new press.
  isLongTap = false;
}

void LongTapButton::stopTimer() {
  if (iEnumerator) stopRoutine(iEnumerator);
  iEnumerator = 0;
}

VM_REGISTER(LongTapButton) { t.field("repeatTime", &LongTapButton::repeatTime); }
