/*
 * Merges the change events of several toggles into one event that carries the toggle's position.
 * awake collects the toggles and start subscribes to them, so a toggle added below the node later
 * is not reported.
 */
#include "ui/SToggleGroup.h"

#include "velmora/Node.h"
#include "velmora/Toggle.h"
#include "velmora/ToggleGroup.h"
#include "velmora/TypeRegistry.h"

void SToggleGroup::awake() {
  toggleGroup = node()->getComponent<vm::ToggleGroup>();
  std::vector<vm::Toggle*> found;
  node()->getComponentsInChildren(found, true);
  toggleAry.assign(found.begin(), found.end());
}

void SToggleGroup::start() {
  for (size_t i = 0; i < toggleAry.size(); ++i) {
    vm::Toggle* toggle = toggleAry[i].get();
    if (!toggle) continue;
    vm::Ref<SToggleGroup> self(this);
    // Captured by value, so each listener keeps its own position.
    int index = static_cast<int>(i);
    toggle->onValueChanged.addListener([self, index](const vm::Args& args) {
      SToggleGroup* group = self.get();
      if (!group) return;
      // A missing or non-bool argument counts as off.
      bool on = !args.empty() && std::holds_alternative<bool>(args[0]) && std::get<bool>(args[0]);
      group->changeEvent.invoke({on, index});
    });
  }
}

void SToggleGroup::setToggleIndex(int val) {
  // An index out of range or a toggle that is gone is ignored.
  if (val < 0 || val >= static_cast<int>(toggleAry.size()) || !toggleAry[val]) return;
  toggleAry[val]->setIsOn(true);
  changeEvent.invoke({true, val});
}

VM_REGISTER(SToggleGroup) {
  t.field("changeEvent", &SToggleGroup::changeEvent);
  t.method("setToggleIndex", &SToggleGroup::setToggleIndex);
}
