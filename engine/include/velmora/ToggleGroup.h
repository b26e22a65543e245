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
  bool anyTogglesOn() const;
  /// The toggles that are on.
  std::vector<Toggle*> activeToggles() const;
  /// Switches every toggle off (raising their onValueChanged unless `notify` is false).
  void setAllTogglesOff(bool notify = true);
  /// Called by a toggle that went on: switches the others off.
  void notifyToggleOn(Toggle* toggle, bool notify = true);
  /// Toggles join and leave through these as they are enabled and disabled.
  void registerToggle(Toggle* toggle);
  void unregisterToggle(Toggle* toggle);

  void onEnable() override;
  void start() override;

 private:
  void ensureValidState();
  std::vector<Ref<Toggle>> toggles_;
  bool started_ = false;
};

}  // namespace vm
