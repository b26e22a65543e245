#pragma once
#include "services/ad/RewardVideoListeners.h"

/// ADTool's load notifications: records failures (retrying error 40040 a few times) and the
/// cached video.
class RewardVideoAdListener : public RewardVideoLoadListener {
 public:
  /// The error code that is retried.
  static constexpr int kRetriedCode = 40040;
  /// Seconds before a retry.
  static constexpr float kRetryDelay = 0.5f;
  /// Retries in one run.
  static constexpr int kMaxRetries = 3;

  void onError(int code, const std::string& message) override;
  void onRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override;
  void onRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) override;

 private:
  // Main thread: puts the delayed retry on the context, if it is still there.
  static void scheduleRetry();
};
