#pragma once

/// What the reward-video overlay reports to the ad it shows, on the main thread. The ad
/// implements it, so the overlay needs nothing else of the ad.
class AdOverlayListener {
 public:
  virtual ~AdOverlayListener() = default;
  /// One second of the video has played.
  virtual void overlaySecondPlayed() = 0;
  /// The player pressed the close button.
  virtual void overlayCloseClicked() = 0;
};
