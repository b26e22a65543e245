#pragma once
#include <map>
#include <memory>
#include <string>

class RewardVideoAd;

/// What the provider reports with a reward verification.
struct RewardDetails {
  std::string rewardName;
  int rewardAmount = 0;
  /// The media extra of the request.
  std::string mediaExtra;
  /// 0 when verified; otherwise why it was not.
  int errorCode = 0;
  std::string errorMsg;
};

/// Load notifications of the reward-video provider. Called on the provider's thread.
class RewardVideoLoadListener {
 public:
  virtual ~RewardVideoLoadListener() = default;
  /// The load failed.
  virtual void onError(int code, const std::string& message) = 0;
  /// The ad's description arrived; its video is still downloading.
  virtual void onRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
  /// The video is cached: the ad can be shown now.
  virtual void onRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) = 0;
};

/// Display notifications of one shown reward video. Called on the provider's thread.
class RewardVideoInteractionListener {
 public:
  virtual ~RewardVideoInteractionListener() = default;
  /// The video covers the game.
  virtual void onAdShow() = 0;
  /// The ad could not be shown (already shown, not loaded).
  virtual void onAdShowFail(int code, const std::string& message) = 0;
  /// The ad could not be drawn.
  virtual void onRenderFail(int code, const std::string& message) = 0;
  virtual void onAdVideoBarClick() = 0;
  /// The player closed the video.
  virtual void onAdClose() = 0;
  /// The video played to its end.
  virtual void onVideoComplete() = 0;
  virtual void onVideoError() = 0;
  virtual void onSkippedVideo() = 0;
  /// Reward verification without details (older form; sent before onRewardArrived).
  virtual void onRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName,
                              int errorCode, const std::string& errorMsg) = 0;
  /// Reward verification with details; `isRewardValid` false when verification failed.
  virtual void onRewardArrived(bool isRewardValid, int rewardType,
                               const RewardDetails& details) = 0;
};
