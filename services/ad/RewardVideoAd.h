#pragma once
#include <memory>
#include <mutex>

#include "services/ad/AdOverlayListener.h"
#include "services/ad/AdSlot.h"
#include "services/ad/RewardVideoListeners.h"
#include "velmora/Object.h"

class AdOverlay;

/// One loaded reward video. Shown once: the overlay counts the video's seconds on the frame
/// clock (so headless runs see the same length as a window) and the provider's thread, which
/// owns the playback state, decides the countdown, the end, the reward and the close.
class RewardVideoAd : public std::enable_shared_from_this<RewardVideoAd>, public AdOverlayListener {
 public:
  RewardVideoAd(int id, AdSlot slot, int videoSeconds, bool rewardFail);

  int id() const { return id_; }
  const AdSlot& slot() const { return slot_; }

  /// Sets who hears this ad's display notifications. Callable from any thread.
  void setRewardAdInteractionListener(std::shared_ptr<RewardVideoInteractionListener> listener);
  /// Shows the video over the game. Main thread (it hooks the provider's queue into the frame).
  void showRewardVideoAd();

  // --- from the overlay, on the main thread ---
  /// One second of the video has played.
  void overlaySecondPlayed() override;
  /// The player pressed the close button.
  void overlayCloseClicked() override;

  /// Error codes of display failures.
  static constexpr int kShownAlready = 10001;
  static constexpr int kNoOverlay = 10002;

 private:
  enum class State { Loaded, Opening, Playing, Ended, Closed, Failed };

  std::shared_ptr<RewardVideoInteractionListener> listener() const;
  // The provider's thread runs these.
  void beginShow();
  void opened(bool ok);
  void secondPlayed();
  void closeClicked();
  void finishPlayback();

  const int id_;
  const AdSlot slot_;
  const int videoSeconds_;
  const bool rewardFail_;

  mutable std::mutex listenerMutex_;
  std::shared_ptr<RewardVideoInteractionListener> listener_;
  // Provider thread only.
  State state_ = State::Loaded;
  int remaining_ = 0;
  // Main thread only.
  vm::Ref<AdOverlay> overlay_;
};
