#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "services/ad/Guarded.h"
#include "velmora/Component.h"
#include "velmora/Object.h"

class RewardVideoAd;

/// Reward videos for the game: keeps one video loaded, shows it, and turns the provider's
/// notifications into "AD_jl" (reward verified: the name and amount set by resetReward) and
/// "AD_close". The provider calls back on its own thread, so every field is an atomic or takes
/// its own lock, and the events are posted on that thread (listeners that touch the scene hand
/// their work to MainThreadTaskQueue).
class ADTool {
 public:
  /// A video is loaded and cached, ready to show.
  static std::atomic<bool> rewardVideoAdLoadSuccess;
  /// Code of the last load failure.
  static std::atomic<int32_t> errCode;
  /// Message of the last load failure (changed together with errCode, under its lock).
  static Guarded<std::string> errMsg;
  /// Set when a video starts showing.
  static std::atomic<bool> isShowAD;
  /// Time stamp of the last successful load.
  static std::atomic<int32_t> cacheTime;
  /// Time stamp when the last video started; after it closed, the seconds it was shown.
  static std::atomic<int32_t> adTime;
  /// The component retries are scheduled on; set by every load.
  static Guarded<vm::Ref<vm::Component>> context;
  /// Retries made after error 40040 in this run; never reset.
  static std::atomic<int32_t> loadCount;
  /// Reward name reported with the next reward (an ADType value; empty = none).
  static Guarded<std::string> name;
  /// Reward amount reported with the next reward.
  static std::atomic<int32_t> num;
  /// The reward-video ad unit id (setting "ad-unit-id", read by the first load).
  static Guarded<std::string> unitID;

  /// Remembers `val` as the context and asks the provider to load one reward video.
  static void LoadRewardAd(vm::Component* val);
  /// True when a video is ready; otherwise starts a load and returns false.
  static bool isReady();
  /// True while a reward video covers the game (the level screen holds its notices meanwhile).
  static bool isShowing();
  /// Sets the reward name and amount the next verified reward reports.
  static void resetReward(const std::string& name, int num);
  /// Shows the loaded video (without checking readiness) and marks none as ready.
  static void ShowRewardAd();
  /// errCode, ":", errMsg.
  static std::string getErrMsg();

  /// Test-only: clears every field and forgets the loaded video.
  static void ResetForTests();

 private:
  friend class RewardVideoAdListener;
  // What a shown video's listener reports to (defined in ADTool.cpp).
  class Report;
  // Loads again with the context as it is; the provider's thread uses it, since it must not
  // look into scene objects.
  static void reload();
  static Guarded<std::shared_ptr<RewardVideoAd>> rewardAd;
};
