/*
 * Fills the ending dialog with counts drawn from the game state and wires its button back to the
 * level grid. initParam counts afresh on each call and hands plain numbers to summary, which only
 * formats them.
 */
#include "play/TongguanDialog.h"

#include <algorithm>
#include <set>

#include "core/EventBus.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "ui/AudioButton.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(TongguanDialog) {
  t.base("BaseDialog");
  t.field("txt_cont", &TongguanDialog::txt_cont);
  t.field("btn_grid", &TongguanDialog::btn_grid);
}

void TongguanDialog::start() {
  BaseDialog::start();
  vm::Ref<TongguanDialog> self(this);
  if (AudioButton* grid = btn_grid.get())
    grid->onClick.addListener([self](const vm::Args&) {
      if (TongguanDialog* d = self.get()) d->hide(false);
      EventBus::Instance().post(BaseEvent(GameEvent::Show_grid));
    });
}

void TongguanDialog::initParam(std::shared_ptr<ParamVo>) {
  if (!txt_cont) return;
  int total = configManager->getGKTotalNum();
  // A set, so a level listed twice counts once; numbers outside 1 to total are dropped.
  std::set<int32_t> skipped;
  for (int32_t n : gameManager->gkStateAry)
    if (n >= 1 && n <= total) skipped.insert(n);
  int reached = std::clamp(gameManager->maxSuccGK, 0, total);
  // Skipped levels beyond the furthest one passed are not subtracted. With total 10, maxSuccGK 5
  // and skips 3, 3, 7 and 12, the set is {3, 7}, only 3 is within reach, and solved is 5 - 1 = 4.
  int solved =
      reached - static_cast<int>(std::count_if(skipped.begin(), skipped.end(),
                                               [reached](int32_t n) { return n <= reached; }));
  int hints = static_cast<int>(gameManager->tsGkAry.size());
  txt_cont->text = summary(total, solved, static_cast<int>(skipped.size()), hints);
}

void TongguanDialog::disableParam(std::shared_ptr<ParamVo>) {}

std::string TongguanDialog::summary(int total, int solved, int skipped, int hints) {
  std::string text = std::to_string(total) + "关全部走完！\n解开 " + std::to_string(solved) +
                     " 关 · 跳过 " + std::to_string(skipped) + " 关 · 提示 " +
                     std::to_string(hints) + " 次\n";
  text += skipped > 0 ? "跳过的关卡在列表里标红，可回去再解。" : "没有一关是跳过的，了不起！";
  return text;
}
