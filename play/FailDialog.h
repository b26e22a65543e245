#pragma once
#include <memory>

#include "ui/BaseDialog.h"
#include "velmora/Object.h"

class AudioButton;

/// A fail dialog (home or restart); part of the level screen's template, but no flow of the
/// game opens it. After each hide its restart button stays away for 3 s.
class FailDialog : public BaseDialog {
 public:
  /// Posts "goto_home" and hides the dialog.
  vm::Ref<AudioButton> btn_home;
  /// Posts "Reset_game" and hides the dialog.
  vm::Ref<AudioButton> btn_reset;

  /// Seconds the restart button stays away after a hide.
  static constexpr float kResetDelay = 3;

  /// The dialog start, then the buttons are wired.
  void start() override;
  void initParam(std::shared_ptr<ParamVo> vo) override;
  /// Deactivates the restart button and brings it back 3 s later.
  void disableParam(std::shared_ptr<ParamVo> vo) override;

  void onClickHome();
  void onClickReset();
};
