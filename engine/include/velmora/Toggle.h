#pragma once
#include "velmora/Event.h"
#include "velmora/Object.h"
#include "velmora/Selectable.h"

namespace vm {

class Graphic;
class ToggleGroup;

/// An on/off widget; a click flips it. In a ToggleGroup at most one toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  /// The state. Read it freely; change it through setIsOn so the group and listeners follow.
  bool isOn = false;
  /// The group this toggle belongs to (joins while the toggle is enabled).
  Ref<ToggleGroup> group;
  /// Shown only while on (e.g. a check mark): the graphic is enabled and disabled with isOn.
  Ref<Graphic> graphic;
  /// Raised with the new state (bool) whenever setIsOn or a click changes it.
  Event onValueChanged;

  /// Changes the state, keeps the group exclusive and raises onValueChanged on a change.
  void setIsOn(bool on);
  /// Changes the state and keeps the group exclusive without raising any event.
  void setIsOnWithoutNotify(bool on);
  /// Moves the toggle to another group (null leaves its group).
  void setGroup(ToggleGroup* newGroup);

  /// A left click on an active, interactable toggle flips it through setIsOn.
  void onPointerClick(PointerEventData& eventData) override;
  /// Joins `group`; a toggle that arrives on switches the others of the group off.
  void onEnable() override;
  /// Leaves the group; the state is kept.
  void onDisable() override;
  /// Once a frame: follows a plain write to `group` and shows `graphic` as `isOn` says (a plain
  /// write to isOn does not switch the others of the group off).
  void lateUpdate() override;

 private:
  void set(bool on, bool notify);
  /// Joins `group` while enabled and leaves the group joined before.
  void syncGroup();
  void showGraphic();
  // The group this toggle is registered with, which can differ from `group` after a direct
  // write to the field.
  Ref<ToggleGroup> joined_;
};

}  // namespace vm
