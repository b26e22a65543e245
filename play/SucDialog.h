#pragma once
#include <cstdint>
#include <memory>

#include "ui/BaseDialog.h"
#include "velmora/Object.h"

class AudioButton;
class UIEffect;

/// A success dialog with a celebration; part of the level screen's template, but no flow of
/// the game opens it.
class SucDialog : public BaseDialog {
 public:
  /// Continue: a gold notice, "next_game", the level screen and this dialog hidden.
  vm::Ref<AudioButton> btn_next;
  /// A button with no action.
  vm::Ref<AudioButton> btn_gk;
  /// The celebration, played once 0.5 s after each show.
  vm::Ref<UIEffect> uiEffect;
  /// The amount named in the notice; nothing sets it.
  int32_t gold = 0;

  /// Seconds from a show to the celebration.
  static constexpr float kEffectDelay = 0.5f;

  /// The dialog start, then the buttons are wired.
  void start() override;
  /// Starts the delayed celebration.
  void initParam(std::shared_ptr<ParamVo> vo) override;
  /// Nothing: posts no "Dialog_close".
  void disableParam(std::shared_ptr<ParamVo> vo) override;

  /// The continue button's action.
  void onClickNext();
};
