/*
 * Turns its two buttons into events on the bus and hides the dialog after posting either one. When
 * the dialog is disabled, the restart button is switched off and a timer on the dialog switches it
 * on again.
 */
#include "play/FailDialog.h"

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "ui/AudioButton.h"
#include "ui/TimerDelay.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(FailDialog) {
  t.base("BaseDialog");
  t.field("btn_home", &FailDialog::btn_home);
  t.field("btn_reset", &FailDialog::btn_reset);
  t.method("onClickHome", &FailDialog::onClickHome);
  t.method("onClickReset", &FailDialog::onClickReset);
}

void FailDialog::start() {
  BaseDialog::start();
  if (AudioButton* home = btn_home.get())
    home->onClick.addListener([this](const vm::Args&) { onClickHome(); });
  if (AudioButton* reset = btn_reset.get())
    reset->onClick.addListener([this](const vm::Args&) { onClickReset(); });
}

void FailDialog::initParam(std::shared_ptr<ParamVo>) {}

void FailDialog::disableParam(std::shared_ptr<ParamVo>) {
  AudioButton* reset = btn_reset.get();
  // Without a restart button there is nothing to bring back, so no timer starts.
  if (!reset) return;
  reset->node()->setActive(false);
  // On the dialog, which a hide moves away but keeps active, so the wait goes on.
  vm::Ref<AudioButton> ref(reset);
  // The callback looks the button up through the reference when the wait ends, and does nothing if
  // it is gone by then.
  TimerDelay::DelayToInvoke(
      this,
      [ref] {
        if (AudioButton* b = ref.get()) b->node()->setActive(true);
      },
      kResetDelay);
}

void FailDialog::onClickHome() {
  EventBus::Instance().post(BaseEvent(GameEvent::Goto_home));
  hide(false);
}

void FailDialog::onClickReset() {
  EventBus::Instance().post(BaseEvent(GameEvent::Reset_game));
  hide(false);
}
