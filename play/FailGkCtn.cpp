/*
 * Closes its panel on cancel and then runs an action stored beforehand, if there is one.
 */
#include "play/FailGkCtn.h"

#include "ui/AudioButton.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(FailGkCtn) {
  t.field("btn_gk", &FailGkCtn::btn_gk);
  t.field("btn_cancel", &FailGkCtn::btn_cancel);
  t.method("onClickCancel", &FailGkCtn::onClickCancel);
}

void FailGkCtn::start() {
  if (AudioButton* gk = btn_gk.get()) gk->onClick.addListener([](const vm::Args&) {});
  if (AudioButton* cancel = btn_cancel.get())
    cancel->onClick.addListener([this](const vm::Args&) { onClickCancel(); });
}

void FailGkCtn::setOnCancelFunc(std::function<void()> action) { failAction = std::move(action); }

void FailGkCtn::onClickCancel() {
  // The panel goes inactive before the action runs, so an action that activates it again has the
  // last word.
  node()->setActive(false);
  if (failAction) failAction();
}
