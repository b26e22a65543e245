#pragma once
#include <memory>

#include "services/RewardAdReport.h"
#include "services/ad/RewardVideoListeners.h"

/// The display notifications of one shown video: reports the show and the close to `report`
/// (ADTool, which then preloads the next video), posts "AD_jl" with the report's reward when
/// the reward is verified and "AD_close" when the video closes.
class RewardAdInteractionListener : public RewardVideoInteractionListener {
 public:
  explicit RewardAdInteractionListener(std::shared_ptr<RewardAdReport> report)
      : report_(std::move(report)) {}

  void onAdShow() override;
  void onAdShowFail(int code, const std::string& message) override;
  void onRenderFail(int code, const std::string& message) override;
  void onAdVideoBarClick() override;
  void onAdClose() override;
  void onVideoComplete() override;
  void onVideoError() override;
  void onSkippedVideo() override;
  void onRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName,
                      int errorCode, const std::string& errorMsg) override;
  void onRewardArrived(bool isRewardValid, int rewardType, const RewardDetails& details) override;

 private:
  std::shared_ptr<RewardAdReport> report_;
};
