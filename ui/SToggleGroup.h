#pragma once
#include <vector>

#include "velmora/Component.h"
#include "velmora/Event.h"
#include "velmora/Object.h"

namespace vm {
class Toggle;
class ToggleGroup;
}  // namespace vm

/// Reports any change of the toggles below it as changeEvent(bool on, int index).
class SToggleGroup : public vm::Component {
 public:
  /// Raised with (on, index in toggleAry).
  vm::Event changeEvent;
  /// The exclusive group on the same node.
  vm::Ref<vm::ToggleGroup> toggleGroup;
  /// Every toggle below the node, in child order.
  std::vector<vm::Ref<vm::Toggle>> toggleAry;

  /// Collects the group and the toggles.
  void awake() override;
  /// Subscribes to each toggle.
  void start() override;
  /// Switches toggle `val` on, then reports (true, val) once more.
  void setToggleIndex(int val);
};
