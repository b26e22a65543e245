#pragma once
#include <functional>
#include <memory>

#include "ui/BaseDialog.h"
#include "velmora/Button.h"
#include "velmora/Object.h"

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

  /// Opens the page of setting `key` in the browser when it is a secure (https) address;
  /// anything else is refused and logged. False when nothing was opened.
  static bool openSecurePage(const std::string& key);
};
