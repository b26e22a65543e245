/*
 * Shows an offline-income offer of zero gold and raises a counter in the game manager on each
 * doubled payout.
 */
#include "home/LixianDialog.h"

#include "core/ADType.h"
#include "core/GameManager.h"
#include "core/GameTool.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(LixianDialog) { t.base("GoldRewardDialog"); }

std::string LixianDialog::infoText(int64_t amount) {
  return "离线时萌宠们获得收益\n" + GameTool::getBigStrEN(amount) + "金币";
}

void LixianDialog::start() {
  BaseDialog::start();
  listen();
}

void LixianDialog::initParam(std::shared_ptr<ParamVo>) {
  // Set before the text is built, so the figure shown and the amount offered agree.
  totalGold = 0;
  if (vm::Text* t = txt_info.get()) t->text = infoText(totalGold);
}

const char* LixianDialog::rewardName() const { return ADType::lixian; }

void LixianDialog::onPaidDouble() { GameManager::Instance().gkNum += 1; }
