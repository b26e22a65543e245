/*
 * Turns the provider-thread callbacks of one video into calls on the shared report and posts on
 * the event bus. It keeps no progress of its own, so close and reward are handled independently,
 * in whichever order they arrive.
 */
#include "services/RewardAdInteractionListener.h"

#include <memory>

#include "core/AppEvent.h"
#include "core/BaseEvent.h"
#include "core/EventBus.h"

void RewardAdInteractionListener::onAdShow() { report_->adShown(); }

void RewardAdInteractionListener::onAdClose() {
  // The report hears of the close before the event is posted, so it is already updated when
  // AD_close goes out.
  report_->adClosed();
  EventBus::Instance().post(BaseEvent(AppEvent::AD_close, std::make_shared<BaseEventVo>("close")));
}

void RewardAdInteractionListener::onRewardArrived(bool isRewardValid, int, const RewardDetails&) {
  if (!isRewardValid) return;
  // Name and amount are read from the report at this moment; the provider's own details are
  // ignored.
  auto vo = std::make_shared<BaseEventVo>();
  vo->valstr = report_->rewardName();
  vo->valint = report_->rewardAmount();
  EventBus::Instance().post(BaseEvent(AppEvent::AD_jl, vo));
}

// The remaining notifications change nothing: a failed show pays nothing and posts nothing.
void RewardAdInteractionListener::onAdShowFail(int, const std::string&) {}
void RewardAdInteractionListener::onRenderFail(int, const std::string&) {}
void RewardAdInteractionListener::onAdVideoBarClick() {}
void RewardAdInteractionListener::onVideoComplete() {}
void RewardAdInteractionListener::onVideoError() {}
void RewardAdInteractionListener::onSkippedVideo() {}
// The provider sends this older form before onRewardArrived, so posting here too would announce
// one reward twice.
void RewardAdInteractionListener::onRewardVerify(bool, int, const std::string&, int,
                                                 const std::string&) {}
