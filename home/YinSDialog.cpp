/*
 * Asks for consent, runs the callback its opener supplied for the chosen answer, then hides. The
 * callbacks arrive through initParam, while the buttons are wired in start and look the callbacks
 * up at click time.
 */
#include "home/YinSDialog.h"

#include "core/ParamVo.h"
#include "home/PageDialog.h"
#include "home/PolicyPage.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(YinSDialog) {
  t.base("BaseDialog");
  t.field("btn_ok", &YinSDialog::btn_ok);
  t.field("btn_cancel", &YinSDialog::btn_cancel);
  t.field("btn_ys", &YinSDialog::btn_ys);
}

void YinSDialog::start() {
  BaseDialog::start();
  auto wire = [this](const vm::Ref<vm::Button>& button, void (YinSDialog::*handler)()) {
    if (vm::Button* b = button.get())
      b->onClick.addListener([this, handler](const vm::Args&) { (this->*handler)(); });
  };
  wire(btn_ok, &YinSDialog::onClickOk);
  wire(btn_cancel, &YinSDialog::onClickCancel);
  wire(btn_ys, &YinSDialog::onClickYs);
}

void YinSDialog::initParam(std::shared_ptr<ParamVo> vo) {
  // A missing parameter clears both callbacks, so none is left over from an earlier showing.
  action = vo ? vo->action : nullptr;
  action2 = vo ? vo->action2 : nullptr;
}

void YinSDialog::onClickOk() {
  // Calling an empty std::function would throw, hence the test.
  if (action) action();
  hide(false);
}

void YinSDialog::onClickCancel() {
  if (action2) action2();
  hide(false);
}

void YinSDialog::onClickYs() { PolicyPage::open(PolicyPage::agreementKey, pageDialog.get()); }
