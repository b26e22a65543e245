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

int GuoguanDialog::nextUnpassed(int gk) const {
  int total = configManager->getGKTotalNum();
  const std::vector<int32_t>& skipped = gameManager->gkStateAry;
  // A replayed level leads on to what is still to do, not through levels already solved.
  for (int n = std::max(gk + 1, 1); n <= total; ++n) {
    bool solved = n <= gameManager->maxSuccGK &&
                  std::find(skipped.begin(), skipped.end(), n) == skipped.end();
    if (!solved) return n;
  }
  // Past the last level: the level screen shows the ending, the home screen brings it back.
  return std::max(gk + 1, total + 1);
}

void GuoguanDialog::setCont() {
  int gk = gameManager->curGk;
  if (gk >= 1 && gk <= configManager->getGKTotalNum() && txt_cont)
    txt_cont->text = configManager->getGuankaVo(gk).gcont;
  gameManager->maxSuccGK = std::max(gameManager->maxSuccGK, gk);
  // A skipped level solved later counts as solved.
  std::vector<int32_t>& skipped = gameManager->gkStateAry;
  if (auto it = std::find(skipped.begin(), skipped.end(), gk); it != skipped.end())
    skipped.erase(it);
  gameManager->curGk = nextUnpassed(gk);
  // The pass is on disk before the player can press next.
  localManager->saveStateData();
  localManager->saveBaseData();
  localManager->saveData();
}
