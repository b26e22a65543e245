#pragma once
#include "velmora/Button.h"

/// A button that plays "audio/click" on each click and pulses its scale (1.05, then 0.95 over
/// 0.1 s each) unless a pulse is already running.
class AudioButton : public vm::Button {
 public:
  /// True while the press pulse runs (stays set after the first click when enplay is false).
  bool isPlaying = false;
  /// Whether a click starts the press pulse.
  bool enplay = true;

  /// The standard click, then the sound, then the pulse.
  void onPointerClick(vm::PointerEventData& eventData) override;
  /// Clicks from code as a tap would: listeners, sound, pulse.
  void click();
  /// Turns the pulse on or off; off also turns off the press tint.
  void setIsPlay(bool _enplay);

  /// Pulse amount and the length of each of its two legs.
  static constexpr float pulseAmount = 0.05f;
  static constexpr float pulseTime = 0.1f;
  /// After the pulse, the way back to the resting scale.
  static constexpr float settleTime = 0.05f;
};
