/*
 * Drives reward videos through a provider SDK, with all state in static fields that the game and
 * the provider's callbacks share. A load goes through reload, which builds the slot and registers
 * a new listener; ShowRewardAd takes the video held in rewardAd and attaches a listener that
 * reports back through Report. resetReward has to run before the reward is verified, because
 * Report reads name and num at the moment it is asked.
 */
#include "services/ADTool.h"

#include "core/TimeTool.h"
#include "services/RewardAdInteractionListener.h"
#include "services/RewardAdReport.h"
#include "services/RewardVideoAdListener.h"
#include "services/ad/AdOverlay.h"
#include "services/ad/AdSlot.h"
#include "services/ad/RewardVideoAd.h"
#include "services/ad/RewardVideoSdk.h"
#include "velmora/Log.h"
#include "velmora/Settings.h"

std::atomic<bool> ADTool::rewardVideoAdLoadSuccess{false};
std::atomic<int32_t> ADTool::errCode{0};
Guarded<std::string> ADTool::errMsg;
std::atomic<bool> ADTool::isShowAD{false};
std::atomic<int32_t> ADTool::cacheTime{0};
std::atomic<int32_t> ADTool::adTime{0};
Guarded<vm::Ref<vm::Component>> ADTool::context;
std::atomic<int32_t> ADTool::loadCount{0};
Guarded<std::string> ADTool::name;
std::atomic<int32_t> ADTool::num{0};
Guarded<std::string> ADTool::unitID;
Guarded<std::shared_ptr<RewardVideoAd>> ADTool::rewardAd;

class ADTool::Report : public RewardAdReport {
 public:
  void adShown() override {
    isShowAD = true;
    adTime = TimeTool::GetTimeStamp();
  }
  // Requests the next video, then turns adTime from a start stamp into a duration: started at 100
  // and closed at 130, it becomes 30.
  void adClosed() override {
    reload();
    adTime = TimeTool::GetTimeStamp() - adTime;
  }
  std::string rewardName() const override { return name.get(); }
  int rewardAmount() const override { return num; }
};

void ADTool::LoadRewardAd(vm::Component* val) {
  context.set(vm::Ref<vm::Component>(val));
  reload();
}

void ADTool::reload() {
  // The check, the settings read and the copy happen under one lock, so two loads cannot both fill
  // the id.
  std::string unit = unitID.with([](std::string& id) {
    // The first load runs on the main thread (start-up or a dialog), where settings are read.
    if (id.empty()) id = vm::Settings::instance().get("ad-unit-id");
    return id;
  });
  AdSlot slot;
  slot.codeId = unit;
  slot.imageWidth = 1080;
  slot.imageHeight = 1920;
  slot.rewardName = "jiangli";
  slot.rewardAmount = 1;
  slot.userId = "user1";
  slot.mediaExtra = "media_extra";
  slot.expressAd = false;
  RewardVideoSdk::Instance().loadRewardVideoAd(slot, std::make_shared<RewardVideoAdListener>());
}

bool ADTool::isReady() {
  if (rewardVideoAdLoadSuccess) return true;
  // Passes the stored context back in, so polling isReady keeps the same component.
  LoadRewardAd(context.get().get());
  return false;
}

bool ADTool::isShowing() { return AdOverlay::isOpen(); }

void ADTool::resetReward(const std::string& rewardName, int rewardNum) {
  name.set(rewardName);
  num = rewardNum;
}

void ADTool::ShowRewardAd() {
  std::shared_ptr<RewardVideoAd> ad = rewardAd.get();
  if (ad) {
    ad->setRewardAdInteractionListener(
        std::make_shared<RewardAdInteractionListener>(std::make_shared<Report>()));
    ad->showRewardVideoAd();
  } else {
    vm::Log::warning("ADTool: no reward video has been loaded");
  }
  // Cleared even when there was nothing to show, so the next isReady starts a load unless the flag
  // has been set again.
  rewardVideoAdLoadSuccess = false;
}

std::string ADTool::getErrMsg() {
  // The code is read inside the message's lock so that the two belong to the same failure.
  return errMsg.with([](const std::string& msg) { return std::to_string(errCode) + ":" + msg; });
}

void ADTool::ResetForTests() {
  rewardVideoAdLoadSuccess = false;
  errCode = 0;
  errMsg.set({});
  isShowAD = false;
  cacheTime = 0;
  adTime = 0;
  context.set({});
  loadCount = 0;
  name.set({});
  num = 0;
  unitID.set({});
  rewardAd.set({});
}
