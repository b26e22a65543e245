#include "play/TishiDialog.h"

#include "core/GameManager.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(TishiDialog) {
  t.base("BaseDialog");
  t.field("txt_cont", &TishiDialog::txt_cont);
}

void TishiDialog::initParam(std::shared_ptr<ParamVo>) {
  // Read at every show: after a skip the dialog shows the new level's hint.
  int gk = gameManager->curGk;
  if (gk < 1 || gk > configManager->getGKTotalNum() || !txt_cont) return;
  txt_cont->text = configManager->getGuankaVo(gk).cont;
  if (!keyHint.empty()) txt_cont->text += "\n" + keyHint;
}

void TishiDialog::disableParam(std::shared_ptr<ParamVo>) {}
