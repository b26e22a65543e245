#pragma once
#include <string>

/// What the listener of a shown reward video reports back to the ad tool, and the reward it
/// asks the tool for. ADTool implements it, so the listener needs nothing else of ADTool.
/// Called on the provider's thread.
class RewardAdReport {
 public:
  virtual ~RewardAdReport() = default;
  /// The video covers the game.
  virtual void adShown() = 0;
  /// The player closed the video; the next one may be loaded.
  virtual void adClosed() = 0;
  /// The reward name a verified reward reports (an ADType value; "" = none).
  virtual std::string rewardName() const = 0;
  /// The amount a verified reward reports.
  virtual int rewardAmount() const = 0;
};
