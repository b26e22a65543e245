#pragma once
#include <functional>

#include "velmora/Component.h"
#include "velmora/Object.h"

class AudioButton;

/// A fail panel (a plain component, not a dialog); part of the level screen's template, but
/// no flow of the game opens it. Closing it runs the action set by setOnCancelFunc.
class FailGkCtn : public vm::Component {
 public:
  /// A button with no action.
  vm::Ref<AudioButton> btn_gk;
  /// Closes the panel.
  vm::Ref<AudioButton> btn_cancel;
  /// Run when the panel is closed.
  std::function<void()> failAction;

  /// Wires the buttons.
  void start() override;
  /// Stores the action run on close.
  void setOnCancelFunc(std::function<void()> action);
  /// Deactivates the panel, then runs failAction if set.
  void onClickCancel();
};
