/*
 * Moves one ad through its states on the provider's thread while its overlay lives on the main
 * thread. Each step that touches the overlay is posted to the main queue, and each overlay report
 * is posted back to the worker, so neither side reads the other's fields. The lambdas hold a
 * shared pointer, which keeps the ad alive until they have run.
 */
#include "services/ad/RewardVideoAd.h"

#include "services/ad/AdOverlay.h"
#include "services/ad/RewardVideoSdk.h"

namespace {
constexpr int kRewardRefused = 60001;
}

RewardVideoAd::RewardVideoAd(int id, AdSlot slot, int videoSeconds, bool rewardFail)
    : id_(id), slot_(std::move(slot)), videoSeconds_(videoSeconds), rewardFail_(rewardFail) {}

void RewardVideoAd::setRewardAdInteractionListener(
    std::shared_ptr<RewardVideoInteractionListener> listener) {
  std::lock_guard lock(listenerMutex_);
  listener_ = std::move(listener);
}

std::shared_ptr<RewardVideoInteractionListener> RewardVideoAd::listener() const {
  std::lock_guard lock(listenerMutex_);
  // Returning a copy lets the callers notify without holding the lock, and keeps the listener
  // alive if it is replaced meanwhile.
  return listener_;
}

void RewardVideoAd::showRewardVideoAd() {
  auto& sdk = RewardVideoSdk::Instance();
  sdk.mainQueue().attach();
  auto self = shared_from_this();
  sdk.worker().post([self] { self->beginShow(); });
}

void RewardVideoAd::overlaySecondPlayed() {
  auto self = shared_from_this();
  RewardVideoSdk::Instance().worker().post([self] { self->secondPlayed(); });
}

void RewardVideoAd::overlayCloseClicked() {
  auto self = shared_from_this();
  RewardVideoSdk::Instance().worker().post([self] { self->closeClicked(); });
}

void RewardVideoAd::beginShow() {
  if (state_ != State::Loaded) {
    if (auto l = listener()) l->onAdShowFail(kShownAlready, "this ad was shown already");
    return;
  }
  // Leaving Loaded before the hop to the main thread makes a second show request fail even while
  // the overlay is still opening.
  state_ = State::Opening;
  auto self = shared_from_this();
  RewardVideoSdk::Instance().mainQueue().post([self] {
    self->overlay_ = AdOverlay::open(self, self->videoSeconds_);
    bool ok = static_cast<bool>(self->overlay_);
    // Posted in the same main-thread call that opens the overlay, so opened() is queued ahead of
    // any played second.
    RewardVideoSdk::Instance().worker().post([self, ok] { self->opened(ok); });
  });
}

void RewardVideoAd::opened(bool ok) {
  auto l = listener();
  if (!ok) {
    state_ = State::Failed;
    if (l) l->onRenderFail(kNoOverlay, "no screen to show the video on");
    return;
  }
  state_ = State::Playing;
  remaining_ = videoSeconds_;
  if (l) l->onAdShow();
  // A video without length gets no second reports, so it has to finish here, after onAdShow.
  if (remaining_ <= 0) finishPlayback();
}

void RewardVideoAd::secondPlayed() {
  if (state_ != State::Playing) return;
  --remaining_;
  auto self = shared_from_this();
  // remaining_ belongs to this thread, so the main thread gets a copy. A video of 3 seconds shows
  // 2, 1 and 0.
  int left = remaining_;
  RewardVideoSdk::Instance().mainQueue().post([self, left] {
    if (auto* o = self->overlay_.get()) o->setCountdown(left);
  });
  if (remaining_ <= 0) finishPlayback();
}

void RewardVideoAd::finishPlayback() {
  state_ = State::Ended;
  auto l = listener();
  bool valid = !rewardFail_;
  auto self = shared_from_this();
  // Queued after the last countdown, so the outcome text replaces the zero. The state is already
  // Ended, so a press on the button this reveals is accepted.
  RewardVideoSdk::Instance().mainQueue().post([self, valid] {
    if (auto* o = self->overlay_.get()) o->showClose(valid);
  });
  if (!l) return;
  l->onVideoComplete();
  RewardDetails details{slot_.rewardName, slot_.rewardAmount, slot_.mediaExtra, 0, {}};
  if (!valid) {
    details.errorCode = kRewardRefused;
    details.errorMsg = "the reward was not verified";
  }
  l->onRewardVerify(valid, slot_.rewardAmount, slot_.rewardName, details.errorCode,
                    details.errorMsg);
  // A refused reward is still announced, with false and the error code, so listeners must check
  // the flag.
  l->onRewardArrived(valid, 0, details);
}

void RewardVideoAd::closeClicked() {
  // Only the first close after the end counts, which keeps onAdClose to one call per ad.
  if (state_ != State::Ended) return;
  state_ = State::Closed;
  auto self = shared_from_this();
  RewardVideoSdk::Instance().mainQueue().post([self] {
    if (auto* o = self->overlay_.get()) o->dismiss();
  });
  if (auto l = listener()) l->onAdClose();
}
