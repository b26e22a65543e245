/*
 * Holds an on/off value that clicks flip, and keeps it in line with an optional ToggleGroup. The
 * `group` field is the group wanted, joined_ the one this toggle is registered with; syncGroup
 * brings them together, also from lateUpdate, so direct writes to the field take effect.
 */
#include "velmora/Toggle.h"

#include "velmora/Graphic.h"
#include "velmora/ToggleGroup.h"
#include "velmora/TypeRegistry.h"

namespace vm {

void Toggle::setIsOn(bool on) { set(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
  syncGroup();
  if (isOn == on) return;
  bool before = isOn;
  // Written before the group is consulted, because anyTogglesOn reads this field. When this toggle
  // goes on, the others see it on already and may go off.
  isOn = on;
  ToggleGroup* g = joined_.get();
  if (g && g->isActiveAndEnabled()) {
    // The last toggle on in a group that needs one stays on.
    if (isOn || (!g->anyTogglesOn() && !g->allowSwitchOff)) {
      isOn = true;
      g->notifyToggleOn(this, notify);
    }
  }
  showGraphic();
  // A refused switch-off has put isOn back to its earlier value, so listeners hear nothing.
  if (notify && isOn != before) onValueChanged.invoke({Value(isOn)});
}

void Toggle::setGroup(ToggleGroup* newGroup) {
  group = newGroup;
  syncGroup();
  if (isOn && joined_) joined_->notifyToggleOn(this);
}

void Toggle::onPointerClick(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  if (!isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn);
}

void Toggle::onEnable() {
  Selectable::onEnable();
  syncGroup();
  // A toggle that arrives on switches the others of its group off.
  if (isOn && joined_) joined_->notifyToggleOn(this);
  showGraphic();
}

void Toggle::onDisable() {
  Selectable::onDisable();
  if (ToggleGroup* g = joined_.get()) g->unregisterToggle(this);
  joined_ = nullptr;
}

void Toggle::lateUpdate() {
  Selectable::lateUpdate();
  syncGroup();
  showGraphic();
}

// An inactive or disabled toggle wants no group, so it leaves the one it had joined.
void Toggle::syncGroup() {
  ToggleGroup* want = isActiveAndEnabled() ? group.get() : nullptr;
  ToggleGroup* have = joined_.get();
  if (want == have) return;
  if (have) have->unregisterToggle(this);
  joined_ = want;
  if (want) want->registerToggle(this);
}

void Toggle::showGraphic() {
  Graphic* g = graphic.get();
  if (g && g->enabled() != isOn) g->setEnabled(isOn);
}

VM_REGISTER(Toggle) {
  t.base("Selectable");
  t.field("isOn", &Toggle::isOn);
  t.field("group", &Toggle::group).optional();
  t.field("graphic", &Toggle::graphic).optional();
  t.field("onValueChanged", &Toggle::onValueChanged);
  t.method("setIsOn", &Toggle::setIsOn);
  t.method("setIsOnWithoutNotify", &Toggle::setIsOnWithoutNotify);
}

}  // namespace vm
