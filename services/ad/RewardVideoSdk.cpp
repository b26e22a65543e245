/*
 * Simulates a provider that loads reward videos, with length, delay and failures taken from the
 * settings. A load request starts the worker if needed, takes a snapshot of the configuration and
 * schedules a job that reports either an error or a ready ad. The delay runs on game time in a
 * headless engine and on the steady clock otherwise, but the job itself runs on the worker in both
 * cases.
 */
#include "services/ad/RewardVideoSdk.h"

#include <algorithm>
#include <cctype>

#include "services/ad/RewardVideoAd.h"
#include "velmora/Engine.h"
#include "velmora/Settings.h"

namespace {

constexpr int kInvalidCodeId = 40006;

bool isUnitId(const std::string& id) {
  // Eight digits or a letter among nine characters fail the load with 40006.
  return id.size() == 9 &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

RewardVideoConfig RewardVideoConfig::fromSettings() {
  auto& s = vm::Settings::instance();
  RewardVideoConfig c;
  // A missing setting keeps the default; a negative one counts as 0, which gives a video that ends
  // as soon as it opens.
  c.videoSeconds = std::max(0, s.getInt("ad-video-seconds", c.videoSeconds));
  c.loadFailCode = s.getInt("ad-load-fail-code", c.loadFailCode);
  c.rewardFail = s.getInt("ad-reward-fail", 0) == 1;
  c.loadDelayMs = std::max(0, s.getInt("ad-load-delay-ms", c.loadDelayMs));
  return c;
}

RewardVideoSdk& RewardVideoSdk::Instance() {
  static RewardVideoSdk sdk;
  return sdk;
}

void RewardVideoSdk::init() {
  std::lock_guard lock(mutex_);
  // Settings are read once: later changes have no effect until a reset allows another init().
  if (initialized_) return;
  config_ = RewardVideoConfig::fromSettings();
  vm::Engine& engine = vm::Engine::instance();
  config_.gameTimeDelays = engine.initialized() && engine.headless();
  initialized_ = true;
  worker_.start();
}

bool RewardVideoSdk::isInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

int RewardVideoSdk::loadsRequested() const {
  std::lock_guard lock(mutex_);
  return loadsRequested_;
}

RewardVideoConfig RewardVideoSdk::config() const {
  std::lock_guard lock(mutex_);
  return config_;
}

std::string RewardVideoSdk::messageFor(int code) {
  switch (code) {
    case 20001:
      return "no ad to fill the request";
    case 40006:
      return "the ad unit id is not valid";
    case 40040:
      return "the ad unit does not match the request's rendering";
    default:
      return "load failed";
  }
}

void RewardVideoSdk::loadRewardVideoAd(const AdSlot& slot,
                                       std::shared_ptr<RewardVideoLoadListener> listener) {
  // Must come before the lock below, since init() takes the same non-recursive mutex.
  init();
  RewardVideoConfig cfg;
  int id = 0;
  {
    std::lock_guard lock(mutex_);
    cfg = config_;
    id = nextAdId_++;
    ++loadsRequested_;
  }
  // Everything is captured by value because the job outlives this call; a request without a
  // listener still counts as a load.
  auto load = [slot, listener, cfg, id] {
    if (!listener) return;
    if (!isUnitId(slot.codeId)) {
      listener->onError(kInvalidCodeId, messageFor(kInvalidCodeId));
      return;
    }
    // Any nonzero code makes every load with a valid unit id fail with that code.
    if (cfg.loadFailCode != 0) {
      listener->onError(cfg.loadFailCode, messageFor(cfg.loadFailCode));
      return;
    }
    auto ad = std::make_shared<RewardVideoAd>(id, slot, cfg.videoSeconds, cfg.rewardFail);
    // Both notifications carry the same ad, and the handle comes first so that it is stored before
    // the cached one marks it ready.
    listener->onRewardVideoAdLoad(ad);
    listener->onRewardVideoCached(ad);
  };
  // Either way the listener hears from the provider's own thread.
  if (cfg.gameTimeDelays) {
    // Loads come from the main thread or from this provider's own thread (retries); only the
    // main thread may hook the queue into the running engine (again after a restart).
    if (!worker_.onThread()) mainQueue_.attach();
    // A delay of 500 ms becomes 0.5 s of game time, after which the main thread hands the job to
    // the worker.
    mainQueue_.postAfter(static_cast<float>(cfg.loadDelayMs) / 1000.0f,
                         [this, load] { worker_.post(load); });
    return;
  }
  worker_.postAfter(std::chrono::milliseconds(cfg.loadDelayMs), load);
}

void RewardVideoSdk::ResetForTests() {
  RewardVideoSdk& sdk = Instance();
  // Stopped before the lock is taken: the join waits for a running job, and that job may itself
  // request a load, which needs the mutex. Clearing the queue afterwards also removes what that
  // job posted.
  sdk.worker_.stop();
  sdk.mainQueue_.clear();
  std::lock_guard lock(sdk.mutex_);
  sdk.initialized_ = false;
  sdk.config_ = {};
  // Ad ids are not reset and keep counting up.
  sdk.loadsRequested_ = 0;
}
