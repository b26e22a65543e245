#include "services/RewardVideoAdListener.h"

#include "core/MainThreadTaskQueue.h"
#include "core/TimeTool.h"
#include "services/ADTool.h"
#include "services/ad/RewardVideoSdk.h"
#include "ui/TimerDelay.h"

void RewardVideoAdListener::onError(int code, const std::string& message) {
  ADTool::rewardVideoAdLoadSuccess = false;
  ADTool::errMsg.with([&](std::string& msg) {
    msg = message;
    ADTool::errCode = code;
  });
  if (code != kRetriedCode) return;
  // Delayed calls live on the main thread's routine runner, and whether the context is still
  // there can only be asked there.
  if (RewardVideoSdk::Instance().worker().onThread()) {
    MainThreadTaskQueue::EnqueueTask([](const std::any&) { scheduleRetry(); });
  } else {
    scheduleRetry();
  }
}

void RewardVideoAdListener::scheduleRetry() {
  vm::Component* owner = ADTool::context.get().get();
  if (!owner) return;
  TimerDelay::DelayToInvoke(
      owner,
      [] {
        int made = ++ADTool::loadCount;
        if (made <= kMaxRetries) ADTool::LoadRewardAd(ADTool::context.get().get());
      },
      kRetryDelay);
}

void RewardVideoAdListener::onRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) {
  // The flags wait for the cached notification; the handle is what ShowRewardAd shows.
  ADTool::rewardAd.set(std::move(ad));
}

void RewardVideoAdListener::onRewardVideoCached(std::shared_ptr<RewardVideoAd>) {
  // The time first: the main thread reads it once it sees the flag.
  ADTool::cacheTime = TimeTool::GetTimeStamp();
  ADTool::rewardVideoAdLoadSuccess = true;
}
