/*
 * Pays an offered amount of gold either directly or doubled after a reward video. onClickLinqu
 * pays at once; onClickDouble leads to an AD_jl event, which onADjlFunc filters by reward name and
 * passes to payDouble through the main thread's queue. A derived dialog supplies the name and has
 * to call listen, or no doubled payout arrives.
 */
#include "home/GoldRewardDialog.h"

#include <any>

#include "core/AppEvent.h"
#include "core/BaseEventVo.h"
#include "core/EventBus.h"
#include "core/GameManager.h"
#include "core/GameTool.h"
#include "core/MainThreadTaskQueue.h"
#include "core/TimeTool.h"
#include "home/RewardTool.h"
#include "services/ADTool.h"
#include "ui/SceneTool.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GoldRewardDialog) {
  t.base("BaseDialog");
  t.field("txt_info", &GoldRewardDialog::txt_info);
  t.field("totalGold", &GoldRewardDialog::totalGold);
  t.method("onClickLinqu", &GoldRewardDialog::onClickLinqu);
  t.method("onClickDouble", &GoldRewardDialog::onClickDouble);
}

namespace {

constexpr const char* kLoading = "广告正在加载中";

// Stamps the collection time: the heartbeat and the last-seen time move to now.
void stampCollected(GameManager& gm) {
  gm.heartTime = TimeTool::GetTimeStamp();
  gm.lixianTime = gm.heartTime;
}

}  // namespace

void GoldRewardDialog::awake() {
  BaseDialog::awake();
  self_ = this;
}

void GoldRewardDialog::onClickLinqu() {
  // With nothing to collect, the time stamps and the save are left untouched.
  if (totalGold > 0) {
    GameManager& gm = GameManager::Instance();
    gm.addGold(RewardTool::payable(totalGold));
    stampCollected(gm);
    RewardTool::save();
    RewardTool::prompt(totalGold);
    RewardTool::flyFrom(txt_info ? txt_info->node() : nullptr);
  }
  hide(false);
}

void GoldRewardDialog::onClickDouble() {
  if (GameTool::isEidtor()) {
    // Stands in for a watched video.
    auto vo = std::make_shared<BaseEventVo>(rewardName());
    vo->valint = 2;
    // Posting the event instead of calling payDouble sends the editor through the same listener
    // and queue as a real video.
    EventBus::Instance().post(BaseEvent(AppEvent::AD_jl, vo));
    return;
  }
  if (!ADTool::isReady()) {
    SceneTool::prompt(kLoading);
    return;
  }
  ADTool::resetReward(rewardName(), 2);
  ADTool::ShowRewardAd();
}

void GoldRewardDialog::onADjlFunc(const EventMsg& data) {
  if (!data || data->valstr != rewardName()) return;
  // Nothing of the scene is touched here: the provider's thread may be the caller.
  vm::Ref<GoldRewardDialog> self = self_;
  MainThreadTaskQueue::EnqueueTask([self](const std::any&) {
    // Checked when the task runs, not when it is queued: by then the dialog may be gone or may
    // have stopped listening. Capturing the handle instead of this makes the first case
    // detectable.
    GoldRewardDialog* dialog = self.get();
    if (dialog && dialog->listening_) dialog->payDouble();
  });
}

void GoldRewardDialog::payDouble() {
  GameManager& gm = GameManager::Instance();
  // The video always doubles, whatever amount it reports.
  int64_t amount = RewardTool::doubled(totalGold);
  gm.addGold(RewardTool::payable(amount));
  stampCollected(gm);
  // Comes before the save so that whatever a derived dialog changes here is written with the gold.
  onPaidDouble();
  RewardTool::save();
  RewardTool::prompt(amount);
  RewardTool::flyFrom(txt_info ? txt_info->node() : nullptr);
  hide(false);
}

void GoldRewardDialog::listen() {
  EventBus& bus = EventBus::Instance();
  EventBus::Listener l(this, &GoldRewardDialog::onADjlFunc);
  // Removing first keeps a single registration after repeated calls; with two, one video would
  // queue two payouts.
  bus.removeListener(AppEvent::AD_jl, l);
  bus.addListener(AppEvent::AD_jl, l);
  listening_ = true;
}

void GoldRewardDialog::stopListening() {
  // Removing the listener can't recall a payout already queued; the cleared flag is what makes
  // that task do nothing.
  listening_ = false;
  EventBus::Instance().removeListener(AppEvent::AD_jl,
                                      EventBus::Listener(this, &GoldRewardDialog::onADjlFunc));
}
