#pragma once
#include "services/ad/RewardVideoListeners.h"

/// ADTool's display notifications of one shown video: posts "AD_jl" when the reward is
/// verified and "AD_close" when the video closes, and preloads the next video.
class RewardAdInteractionListener : public RewardVideoInteractionListener {
 public:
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
};
