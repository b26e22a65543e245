/*
 * Records a shown video's progress in ADTool and tells the game about it through the event bus.
 * The ad calls in on the provider's thread: first the show, then the reward at the end of
 * playback, then the close. Only a valid reward posts AD_jl, while a close posts AD_close whatever
 * the reward's outcome was.
 */
#include "services/RewardAdInteractionListener.h"

#include <memory>

#include "core/AppEvent.h"
#include "core/BaseEvent.h"
#include "core/EventBus.h"
#include "core/TimeTool.h"
#include "services/ADTool.h"

void RewardAdInteractionListener::onAdShow() {
  ADTool::isShowAD = true;
  ADTool::adTime = TimeTool::GetTimeStamp();
}

void RewardAdInteractionListener::onAdClose() {
  ADTool::reload();
  // Until here adTime holds the moment of showing; now it becomes the elapsed time, so 1000 at
  // show and 1030 at close leave 30.
  ADTool::adTime = TimeTool::GetTimeStamp() - ADTool::adTime;
  EventBus::Instance().post(BaseEvent(AppEvent::AD_close, std::make_shared<BaseEventVo>("close")));
}

void RewardAdInteractionListener::onRewardArrived(bool isRewardValid, int, const RewardDetails&) {
  if (!isRewardValid) return;
  auto vo = std::make_shared<BaseEventVo>();
  vo->valstr = ADTool::name.get();
  vo->valint = ADTool::num;
  EventBus::Instance().post(BaseEvent(AppEvent::AD_jl, vo));
}

// The remaining notifications change nothing: a failed show pays nothing and posts nothing.
void RewardAdInteractionListener::onAdShowFail(int, const std::string&) {}
void RewardAdInteractionListener::onRenderFail(int, const std::string&) {}
void RewardAdInteractionListener::onAdVideoBarClick() {}
void RewardAdInteractionListener::onVideoComplete() {}
void RewardAdInteractionListener::onVideoError() {}
void RewardAdInteractionListener::onSkippedVideo() {}
void RewardAdInteractionListener::onRewardVerify(bool, int, const std::string&, int,
                                                 const std::string&) {}
