/*
 * Keeps the list of joined toggles and works to have one on at a time, with none on only if
 * allowSwitchOff permits. Toggles register themselves and report through notifyToggleOn, which
 * switches the others off; ensureValidState settles the group at start and on later enables.
 */
#include "velmora/ToggleGroup.h"

#include <algorithm>

#include "velmora/Toggle.h"
#include "velmora/TypeRegistry.h"

namespace vm {

// Callers loop over this copy, so listeners that make toggles join or leave do not disturb the
// iteration over toggles_.
std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get()) out.push_back(t);
  return out;
}

bool ToggleGroup::anyTogglesOn() const {
  auto all = toggles();
  return std::any_of(all.begin(), all.end(), [](Toggle* t) { return t->isOn; });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn) out.push_back(t);
  return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  allowSwitchOff = true;  // otherwise the last one would refuse
  for (Toggle* t : toggles()) notify ? t->setIsOn(false) : t->setIsOnWithoutNotify(false);
  allowSwitchOff = keep;
}

void ToggleGroup::notifyToggleOn(Toggle* toggle, bool notify) {
  for (Toggle* t : toggles()) {
    if (t == toggle) continue;
    notify ? t->setIsOn(false) : t->setIsOnWithoutNotify(false);
  }
}

// Joining twice leaves one entry, and entries whose toggle is gone are dropped on the way.
void ToggleGroup::registerToggle(Toggle* toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
    toggles_.push_back(toggle);
}

void ToggleGroup::unregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& r) { return !r || r.get() == toggle; });
}

void ToggleGroup::onEnable() {
  if (started_) ensureValidState();
}

// Runs at start, once the toggles enabled with the group have joined it.
void ToggleGroup::start() {
  started_ = true;
  ensureValidState();
}

// With A, B and C all off, A is switched on. With B and C on, B stays and C goes off, which the
// group accepts because B is still on.
void ToggleGroup::ensureValidState() {
  auto all = toggles();
  if (!allowSwitchOff && !anyTogglesOn() && !all.empty()) all.front()->setIsOn(true);
  auto on = activeToggles();
  for (size_t i = 1; i < on.size(); ++i) on[i]->setIsOn(false);
}

VM_REGISTER(ToggleGroup) { t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

}  // namespace vm
