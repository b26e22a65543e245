#pragma once
#include <memory>
#include <mutex>

#include "services/ad/AdMainQueue.h"
#include "services/ad/AdSlot.h"
#include "services/ad/RewardVideoListeners.h"
#include "velmora/Worker.h"

/// Settings of the reward-video provider, read from vm::Settings when it starts.
struct RewardVideoConfig {
  /// Length of a video ("ad-video-seconds").
  int videoSeconds = 5;
  /// Every load fails with this code when not 0 ("ad-load-fail-code").
  int loadFailCode = 0;
  /// Reward verification fails ("ad-reward-fail" = 1).
  bool rewardFail = false;
  /// Milliseconds a load takes ("ad-load-delay-ms").
  int loadDelayMs = 300;
  /// The load delay counts game time, not wall-clock time (headless runs: scripts and tests
  /// then see a video after a known number of frames, however fast the frames run).
  bool gameTimeDelays = false;

  static RewardVideoConfig fromSettings();
};

/// The game's reward-video provider, behind the interface an advertising SDK offers: loads
/// complete on the provider's own thread after a short delay, a shown ad covers the game with a
/// full-screen video (an interface overlay made and updated on the main thread), and every
/// notification reaches its listener on the provider's thread.
class RewardVideoSdk {
 public:
  /// The provider; created on first use.
  static RewardVideoSdk& Instance();

  /// Starts the provider's thread with the current settings; later calls do nothing. The
  /// first call reads vm::Settings, so make it on the main thread.
  void init();
  bool isInitialized() const;
  /// Loads one reward video for `slot`; `listener` hears the result on the provider's thread.
  /// Callable from any thread; starts the provider when needed.
  void loadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoLoadListener> listener);

  /// Loads asked for since the start (or the last reset).
  int loadsRequested() const;
  /// The settings in force.
  RewardVideoConfig config() const;
  /// The provider's thread (the main loop where the platform has no threads).
  vm::Worker& worker() { return worker_; }
  /// Work the provider's thread hands to the main thread.
  AdMainQueue& mainQueue() { return mainQueue_; }

  /// Message of a load failure code.
  static std::string messageFor(int code);

  /// Test-only: stops the thread, drops queued work and forgets the settings (the next init
  /// reads them again).
  static void ResetForTests();

 private:
  RewardVideoSdk() = default;

  mutable std::mutex mutex_;
  RewardVideoConfig config_;
  bool initialized_ = false;
  int nextAdId_ = 1;
  int loadsRequested_ = 0;
  AdMainQueue mainQueue_;
  // Declared last: destroyed first, so its thread is joined before the queue goes away.
  vm::Worker worker_{"reward video provider"};
};
