/*
 * Fills the shared gold-reward dialog with an amount and a text taken from its opener, treating a
 * missing parameter as zero gold and no text.
 */
#include "home/GoldgetDialog.h"

#include "core/ADType.h"
#include "core/ParamVo.h"
#include "velmora/Log.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GoldgetDialog) { t.base("GoldRewardDialog"); }

void GoldgetDialog::initParam(std::shared_ptr<ParamVo> vo) {
  totalGold = vo ? vo->paramLong : 0;
  // A negative offer would take gold away when doubled; the dialog offers nothing instead.
  if (totalGold < 0) {
    // Logged before the reset so the message still holds the rejected value.
    vm::Log::warning("gold-get dialog: negative amount " + std::to_string(totalGold) +
                     " offered; showing 0");
    totalGold = 0;
  }
  if (vm::Text* t = txt_info.get()) t->text = vo ? vo->paramStr : std::string();
  listen();
}

void GoldgetDialog::disableParam(std::shared_ptr<ParamVo> vo) {
  BaseDialog::disableParam(vo);
  stopListening();
}

const char* GoldgetDialog::rewardName() const { return ADType::goldget; }
