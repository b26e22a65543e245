/*
 * A dialog with two layouts, chosen by paramBool: the OK and Cancel pair, or the single btn_gk.
 * initParam copies the callbacks and sets the layout, and may run again on later shows, while
 * start connects the buttons. Each press runs its callback and then hides the dialog without
 * destroying it, so the same node can be shown again.
 */
#include "ui/AlertDialog.h"

#include "core/ParamVo.h"
#include "velmora/Button.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Text.h"
#include "velmora/TypeRegistry.h"

namespace {

// Gives null when the button, its "Text" child or the text component is absent, which lets
// setTitle skip that label.
vm::Text* labelOf(vm::Button* button) {
  vm::Node* label = button ? button->node()->find("Text") : nullptr;
  return label ? label->getComponent<vm::Text>() : nullptr;
}

void setVisible(vm::Button* button, bool visible) {
  if (button) button->node()->setActive(visible);
}

}  // namespace

void AlertDialog::start() {
  initParam(paramVo);
  // The listeners hold a Ref and look the dialog up at each click instead of capturing a bare
  // pointer.
  vm::Ref<AlertDialog> self(this);
  if (btn_ok)
    btn_ok->onClick.addListener([self](const vm::Args&) {
      if (AlertDialog* d = self.get()) d->onOk();
    });
  if (btn_cancel)
    btn_cancel->onClick.addListener([self](const vm::Args&) {
      if (AlertDialog* d = self.get()) d->onCancel();
    });
  if (btn_gk)
    btn_gk->onClick.addListener([self](const vm::Args&) {
      if (AlertDialog* d = self.get()) d->onGk();
    });
}

void AlertDialog::initParam(std::shared_ptr<ParamVo> vo) {
  if (!vo) return;
  // Both callbacks are replaced each time, so an empty one clears its predecessor; an empty
  // paramStr, by contrast, leaves the previous body text.
  action = vo->action;
  action2 = vo->action2;
  if (!vo->paramStr.empty() && txt_info) txt_info->text = vo->paramStr;
  setVisible(btn_gk.get(), vo->paramBool);
  setVisible(btn_ok.get(), !vo->paramBool);
  setVisible(btn_cancel.get(), !vo->paramBool);
}

void AlertDialog::setTitle(const std::string& title, const std::string& oktxt,
                           const std::string& canceltxt, const vm::Sprite& cancelSpr) {
  if (txt_title) txt_title->text = title;
  if (vm::Text* ok = labelOf(btn_ok.get())) ok->text = oktxt;
  if (vm::Text* cancel = labelOf(btn_cancel.get())) cancel->text = canceltxt;
  // A sprite that tests false keeps the current picture.
  if (btn_cancel && cancelSpr) {
    if (auto* image = btn_cancel->node()->getComponent<vm::Image>()) image->sprite = cancelSpr;
  }
}

void AlertDialog::setWH(int w, int h) {
  if (ctn) ctn->setSize({static_cast<float>(w), static_cast<float>(h)});
}

void AlertDialog::setGKText(const std::string& str) {
  if (txt_gk) txt_gk->text = str;
}

void AlertDialog::onOk() {
  // The callback runs while the dialog still counts as shown. The hide after it also undoes a show
  // of this same dialog made inside the callback.
  if (action) action();
  hide(false);
}

void AlertDialog::onCancel() {
  if (action2) action2();
  hide(false);
}

void AlertDialog::onGk() {
  if (action) action();
  hide(false);
}

VM_REGISTER(AlertDialog) {
  t.base("BaseDialog");
  t.field("txt_info", &AlertDialog::txt_info);
  t.field("txt_title", &AlertDialog::txt_title);
  t.field("txt_gk", &AlertDialog::txt_gk);
  t.field("btn_ok", &AlertDialog::btn_ok);
  t.field("btn_cancel", &AlertDialog::btn_cancel);
  t.field("btn_gk", &AlertDialog::btn_gk);
  t.field("ctn", &AlertDialog::ctn);
  t.method("onOk", &AlertDialog::onOk);
  t.method("onCancel", &AlertDialog::onCancel);
  t.method("onGk", &AlertDialog::onGk);
}
