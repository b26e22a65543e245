/*
 * Connects the continue button to the step to the next level and plays the celebration a short
 * delay after each initParam. The buttons are wired once in start, after the base class has done
 * its own; a button missing from the template is skipped.
 */
#include "play/SucDialog.h"

#include <string>

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "ui/AudioButton.h"
#include "ui/SceneTool.h"
#include "ui/TimerDelay.h"
#include "ui/effects/UIEffect.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(SucDialog) {
  t.base("BaseDialog");
  t.field("btn_next", &SucDialog::btn_next);
  t.field("btn_gk", &SucDialog::btn_gk);
  t.field("uiEffect", &SucDialog::uiEffect);
  t.field("gold", &SucDialog::gold);
  t.method("onClickNext", &SucDialog::onClickNext);
}

void SucDialog::start() {
  BaseDialog::start();
  if (AudioButton* next = btn_next.get())
    next->onClick.addListener([this](const vm::Args&) { onClickNext(); });
  if (AudioButton* gk = btn_gk.get()) gk->onClick.addListener([](const vm::Args&) {});
}

void SucDialog::initParam(std::shared_ptr<ParamVo>) {
  TimerDelay::DelayToInvoke(
      this,
      [this] {
        // Looked up when the delay ends, not when it starts, so a reference that is empty by then
        // just skips the celebration.
        UIEffect* effect = uiEffect.get();
        if (!effect) return;
        // The effect hides its own node when it ends; bring it back for this show.
        effect->node()->setActive(true);
        effect->play(false, true, -1, 0);
      },
      kEffectDelay);
}

void SucDialog::disableParam(std::shared_ptr<ParamVo>) {}

void SucDialog::onClickNext() {
  SceneTool::prompt("获得" + std::to_string(gold) + "金币");
  EventBus::Instance().post(BaseEvent(GameEvent::Next_game));
  SceneTool::hideScene(SceneTool::BattleView);
  hide(false);
}
