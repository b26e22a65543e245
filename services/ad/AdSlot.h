#pragma once
#include <string>

/// What a reward-video load asks the provider for.
struct AdSlot {
  /// The ad unit id (9 decimal digits).
  std::string codeId;
  /// Accepted image size in pixels.
  int imageWidth = 1080;
  int imageHeight = 1920;
  /// Reward the provider verifies and reports.
  std::string rewardName;
  int rewardAmount = 1;
  std::string userId;
  /// Passed through to server-side verification unchanged.
  std::string mediaExtra;
  /// Template (express) rendering instead of native rendering.
  bool expressAd = false;
};
