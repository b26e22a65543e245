#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/BaseEvent.h"
#include "ui/BaseDialog.h"
#include "velmora/Object.h"
#include "velmora/Text.h"

/// A dialog that offers an amount of gold: collected once, or doubled by a reward video that
/// reports the dialog's reward name in "AD_jl". The offline-income and gold-get dialogs.
///
/// "AD_jl" arrives on the reward-video provider's thread. The listener only reads the event
/// and queues the payout for the main thread (MainThreadTaskQueue), which pays, saves,
/// announces and hides in the next frame, as the level screen does with its videos.
class GoldRewardDialog : public BaseDialog {
 public:
  /// The offer text.
  vm::Ref<vm::Text> txt_info;
  /// The amount offered.
  int64_t totalGold = 0;

  /// Takes the weak handle the payout reaches the dialog by.
  void awake() override;

  /// Collect: pays totalGold when there is any, then hides in every case.
  void onClickLinqu();
  /// Collect double: a video with this dialog's reward name (granted at once in the editor).
  void onClickDouble();
  /// The "AD_jl" listener, on whatever thread posts it: a payout of this dialog's reward name
  /// is queued for the main thread, any other is ignored.
  void onADjlFunc(const EventMsg& data);
  /// The doubled payout, on the main thread.
  void payDouble();

  /// The reward name this dialog's videos report (an ADType value).
  virtual const char* rewardName() const = 0;

 protected:
  /// Starts listening for payouts; a second call while listening changes nothing.
  void listen();
  /// Stops listening.
  void stopListening();
  /// Runs after a doubled payout has been added, before the save.
  virtual void onPaidDouble() {}

 private:
  // Whether payouts are heard; main thread only. A payout queued while listening is paid only
  // if the dialog still listens when it runs, as a handler acting at once would have heard
  // a second "AD_jl" only until its first one hid the dialog.
  bool listening_ = false;
  // Made on the main thread; the provider's thread only copies it.
  vm::Ref<GoldRewardDialog> self_;
};
