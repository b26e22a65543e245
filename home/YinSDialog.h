#pragma once
#include <functional>
#include <memory>

#include "ui/BaseDialog.h"
#include "velmora/Button.h"
#include "velmora/Object.h"

class PageDialog;

/// The privacy dialog of the first run: agree, decline, or read the agreement page.
class YinSDialog : public BaseDialog {
 public:
  /// Agree.
  vm::Ref<vm::Button> btn_ok;
  /// Decline.
  vm::Ref<vm::Button> btn_cancel;
  /// Opens the privacy agreement page.
  vm::Ref<vm::Button> btn_ys;
  /// Runs on agree; taken from the parameters.
  std::function<void()> action;
  /// Runs on decline; taken from the parameters.
  std::function<void()> action2;

  /// The dialog start, then the buttons wired.
  void start() override;
  /// Takes the two callbacks from the parameters.
  void initParam(std::shared_ptr<ParamVo> vo) override;

  /// The agree button: the callback, then the dialog closes.
  void onClickOk();
  /// The decline button: the callback, then the dialog closes.
  void onClickCancel();
  /// The agreement link: opens the page; the dialog stays.
  void onClickYs();

  /// Where the agreement shows when the device cannot open it (given by the login screen).
  vm::Ref<PageDialog> pageDialog;
};
