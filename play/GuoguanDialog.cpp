#include "play/GuoguanDialog.h"

#include <algorithm>

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "ui/AudioButton.h"
#include "ui/AudioMgr.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GuoguanDialog) {
  t.base("BaseDialog");
  t.field("btn_next", &GuoguanDialog::btn_next);
  t.field("txt_cont", &GuoguanDialog::txt_cont);
  t.method("setCont", &GuoguanDialog::setCont);
}

void GuoguanDialog::start() {
  BaseDialog::start();
  // The level screen hides this dialog when it loads the next level; the click only asks.
  if (AudioButton* next = btn_next.get())
    next->onClick.addListener(
        [](const vm::Args&) { EventBus::Instance().post(BaseEvent(GameEvent::Next_game)); });
}

void GuoguanDialog::initParam(std::shared_ptr<ParamVo>) {
  // The first-frame call comes while the dialog is still hidden: no fanfare then.
  if (isShow) AudioMgr::play(passSound);
}

void GuoguanDialog::disableParam(std::shared_ptr<ParamVo>) {}

void GuoguanDialog::setCont() {
  int gk = gameManager->curGk;
  if (gk >= 1 && gk <= configManager->getGKTotalNum() && txt_cont)
    txt_cont->text = configManager->getGuankaVo(gk).gcont;
  gameManager->maxSuccGK = std::max(gameManager->maxSuccGK, gk);
  // A skipped level solved later counts as solved.
  std::vector<int32_t>& skipped = gameManager->gkStateAry;
  if (auto it = std::find(skipped.begin(), skipped.end(), gk); it != skipped.end())
    skipped.erase(it);
  // Also past the last level: the level screen and the home screen handle that number.
  gameManager->curGk = gk + 1;
  // The pass is on disk before the player can press next.
  localManager->saveStateData();
  localManager->saveBaseData();
  localManager->saveData();
}
