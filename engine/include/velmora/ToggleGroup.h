#pragma once
#include <vector>

#include "velmora/Component.h"
#include "velmora/Object.h"

namespace vm {

class Toggle;

/// Keeps at most one of its toggles on; unless allowSwitchOff, exactly one once it starts.
class ToggleGroup : public Component {
 public:
  /// True lets the player switch the on toggle off, leaving none on.
  bool allowSwitchOff = false;

  /// The enabled toggles of the group, in the order they joined.
  std::vector<Toggle*> toggles() const;
  /// Whether one of its toggles is on.
  bool anyTogglesOn() const;
  /// The toggles that are on.
  std::vector<Toggle*> activeToggles() const;
  /// Switches every toggle off (raising their onValueChanged unless `notify` is false).
  void setAllTogglesOff(bool notify = true);
  /// Called by a toggle that went on: switches the others off.
  void notifyToggleOn(Toggle* toggle, bool notify = true);
  /// Toggles join and leave through these as they are enabled and disabled.
  void registerToggle(Toggle* toggle);
  /// The toggle left (disabled, or moved to another group).
  void unregisterToggle(Toggle* toggle);

  /// After start, checks the state again as start does.
  void onEnable() override;
  /// Leaves at most one toggle on (the first of those on) and, unless allowSwitchOff, turns
  /// the first toggle on when none is; the changes raise the toggles' onValueChanged.
  void start() override;

 private:
  void ensureValidState();
  std::vector<Ref<Toggle>> toggles_;
  bool started_ = false;
};

}  // namespace vm
