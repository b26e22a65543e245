/*
 * Drives the ad tool through loading, showing, rewarding, closing and failing a reward video,
 * while the provider answers on its own thread and the test runs engine frames on the main one.
 * The fixture shortens the delays, resets the shared singletons before and after each test, and
 * records the bus events under a mutex because they can be posted from the provider's thread. A
 * full run goes from load to success flag, show, overlay, AD_jl, close button and AD_close, after
 * which the next load starts. Settings for a case have to be set before the load they are meant to
 * change.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/AppEvent.h"
#include "core/EventBus.h"
#include "core/MainThreadTaskQueue.h"
#include "services/ADTool.h"
#include "services/RewardAdInteractionListener.h"
#include "services/RewardAdReport.h"
#include "services/RewardVideoAdListener.h"
#include "services/ad/AdOverlay.h"
#include "services/ad/RewardVideoSdk.h"
#include "support/EngineFixture.h"
#include "velmora/Button.h"
#include "velmora/Engine.h"
#include "velmora/Node.h"
#include "velmora/Settings.h"
#include "velmora/Text.h"

namespace {

// Does nothing itself. It is the component handed to the tool as its context, which a failed load
// needs in order to be retried.
struct Host : vm::Component {};

// One received event: its payload fields and the thread that posted it.
struct Received {
  std::string type;
  // Tells a null message from an empty one, since both are recorded with an empty valstr and a
  // valint of 0.
  bool hasPayload = false;
  std::string valstr;
  int valint = 0;
  std::thread::id thread;
};

class ADToolTest : public vmtest::EngineFixture {
 protected:
  void SetUp() override {
    // The reset comes before the two settings below, or it would wipe them.
    vm::Settings::instance().reset();
    set("ad-load-delay-ms", "10");
    set("ad-video-seconds", "2");
    RewardVideoSdk::ResetForTests();
    ADTool::ResetForTests();
    EventBus::ResetForTests();
    MainThreadTaskQueue::ResetForTests();
    startEngine();
    // The root component drains this queue in the game.
    vm::Engine::instance().addPhaseHook(vm::FramePhase::Update,
                                        [] { MainThreadTaskQueue::ExecuteTasks(); });
    // The host hangs under the root so that it lives in the running tree. The raw host pointer is
    // good only until the engine is torn down.
    auto node = vm::Node::create("Host");
    host = node->addComponent<Host>();
    node->setParent(vm::Engine::instance().root());
    mainThread = std::this_thread::get_id();
    for (const char* type : {AppEvent::AD_jl, AppEvent::AD_close}) {
      std::string name = type;
      // The listener takes its own copy of the name, as it is called long after the loop has
      // ended. It can run on the provider's thread, so it locks before it touches received.
      EventBus::Instance().addListener(type, EventBus::Listener([this, name](const EventMsg& msg) {
                                         std::lock_guard lock(mutex);
                                         Received r{name, msg != nullptr, msg ? msg->valstr : "",
                                                    msg ? msg->valint : 0,
                                                    std::this_thread::get_id()};
                                         received.push_back(r);
                                       }));
    }
  }

  void TearDown() override {
    RewardVideoSdk::ResetForTests();  // joins the provider's thread before anything goes
    EngineFixture::TearDown();
    ADTool::ResetForTests();
    // The listeners capture the fixture, so they must be off the bus before it is destroyed.
    EventBus::ResetForTests();
    MainThreadTaskQueue::ResetForTests();
    vm::Settings::instance().reset();
  }

  static void set(const std::string& key, const std::string& value) {
    vm::Settings::instance().set(key, value);
  }

  // Runs frames (giving the provider's thread real time too) until `done` or the deadline.
  bool runUntil(const std::function<bool()>& done, double seconds = 10) {
    // The deadline is real time, so a stuck provider cannot hang the test. The condition is tested
    // first: if it already holds, no frame runs and the result is true. A timeout gives false,
    // which the caller has to assert on.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs `count` frames, each given a little real time.
  void settle(int count) {
    // For showing that something does not happen, where there is no condition to wait for. Thirty
    // frames are about half a second of game time.
    for (int i = 0; i < count; ++i) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::vector<Received> events(const std::string& type) {
    // Hands out a copy made under the lock, so callers can read the result while the provider's
    // thread goes on posting.
    std::lock_guard lock(mutex);
    std::vector<Received> out;
    for (auto& r : received)
      if (r.type == type) out.push_back(r);
    return out;
  }

  static AdOverlay* overlay() {
    // A closed overlay can stay among the children until its queued destruction is carried out, so
    // those are passed over. Null means that no live overlay is on the canvas.
    for (auto& child : vm::Engine::instance().canvas()->children())
      if (auto* o = child->getComponent<AdOverlay>(); o && !child->destroyQueued()) return o;
    return nullptr;
  }

  void loadAndWait() {
    ADTool::LoadRewardAd(host);
    // A fatal assertion in a helper returns only from the helper. The test fails but its body goes
    // on with the next statement.
    ASSERT_TRUE(runUntil([] { return ADTool::rewardVideoAdLoadSuccess.load(); }));
  }

  // Plays a shown video to its end and presses the close button.
  void watchAndClose() {
    ASSERT_TRUE(runUntil([] { return overlay() != nullptr; }));
    AdOverlay* o = overlay();
    ASSERT_TRUE(o->btn_ad_close);
    // The close button appears only when the video has ended, so its visibility marks the end of
    // the countdown.
    ASSERT_TRUE(runUntil([&] { return o->btn_ad_close->activeSelf(); }));
    // Read before the press, because the overlay and its text go away after the close.
    endText = o->txt_time->text;
    o->btn_ad_close->getComponent<vm::Button>()->press();
    ASSERT_TRUE(runUntil([&] { return !events(AppEvent::AD_close).empty(); }));
  }

  Host* host = nullptr;
  std::string endText;  // the countdown's text when the close button came
  std::thread::id mainThread;
  std::mutex mutex;
  std::vector<Received> received;
};

TEST_F(ADToolTest, LoadCachesOneVideoAfterTheProviderDelay) {
  EXPECT_FALSE(ADTool::rewardVideoAdLoadSuccess);
  ADTool::LoadRewardAd(host);
  EXPECT_EQ(ADTool::context.get().get(), host);
  // Holds because the provider's answer is at least the 10 ms load delay away.
  EXPECT_FALSE(ADTool::rewardVideoAdLoadSuccess);  // the load takes its time on another thread
  ASSERT_TRUE(runUntil([] { return ADTool::rewardVideoAdLoadSuccess.load(); }));
  EXPECT_GT(ADTool::cacheTime, 1600000000);
  EXPECT_EQ(ADTool::errCode, 0);
  EXPECT_EQ(ADTool::unitID.get(), vm::Settings::instance().get("ad-unit-id"));
  EXPECT_EQ(RewardVideoSdk::Instance().loadsRequested(), 1);
  EXPECT_TRUE(ADTool::isReady());
  EXPECT_EQ(RewardVideoSdk::Instance().loadsRequested(), 1);  // ready: no new load
}

TEST_F(ADToolTest, AVideoReadsReadyOnlyOnceItsCacheTimeIsThere) {
  // The provider's thread reports the cached video while the main thread waits for it, as
  // LoadCachesOneVideo… does: whoever sees the flag must see the time stamp too.
  RewardVideoAdListener listener;
  int stale = 0;
  // A wrong order of the two writes shows only in some interleavings, hence the many rounds. Both
  // values are cleared before the thread starts, so nothing is left over from the round before.
  for (int i = 0; i < 500; ++i) {
    ADTool::rewardVideoAdLoadSuccess = false;
    ADTool::cacheTime = 0;
    std::thread provider([&] { listener.onRewardVideoCached(nullptr); });
    while (!ADTool::rewardVideoAdLoadSuccess) std::this_thread::yield();
    // Read before the join on purpose: joining would itself make every write of the thread visible
    // and hide a flag raised too early.
    if (ADTool::cacheTime == 0) ++stale;
    provider.join();
  }
  EXPECT_EQ(stale, 0) << "times the flag was up before the time stamp";
}

TEST_F(ADToolTest, HeadlessTheLoadDelayCountsGameTimeNotTheWallClock) {
  set("ad-load-delay-ms", "500");
  ADTool::LoadRewardAd(host);
  // The provider's thread is held busy until the frames are counted, so the count cannot
  // depend on how soon a loaded machine runs that thread.
  std::promise<void> release;
  // A shared future can be copied into the posted task, which a plain one cannot.
  std::shared_future<void> released = release.get_future().share();
  RewardVideoSdk::Instance().worker().post([released] { released.wait(); });
  // Released on every way out: the fixture's teardown joins that thread.
  struct Releaser {
    std::promise<void>& p;
    bool done = false;
    void now() {
      // Setting a promise twice throws, so the exchange turns the second call, usually the
      // destructor's, into a no-op.
      if (!std::exchange(done, true)) p.set_value();
    }
    ~Releaser() { now(); }
  } releaser{release};
  AdMainQueue& queue = RewardVideoSdk::Instance().mainQueue();

  frames(1);
  // Longer than the whole 500 ms delay, so a wall clock timer would have fired by the next frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  frames(1);
  EXPECT_EQ(queue.pendingCount(), 1u) << "real time alone hands nothing to the provider";
  // With the two frames above this makes 27, or 0.45 s at 60 frames a second.
  frames(25);
  EXPECT_EQ(queue.pendingCount(), 1u) << "27 frames are less than 0.5 s";
  // Starts from the frames already run. The cap of 120 ends the loop if the load is never handed
  // over.
  int handedOverAt = 27;
  while (queue.pendingCount() > 0 && handedOverAt < 120) {
    frames(1);
    ++handedOverAt;
  }
  // 0.5 s is 30 frames, and the range from 29 to 32 leaves room for rounding and for the frame in
  // which the queue is served.
  EXPECT_GE(handedOverAt, 29);
  EXPECT_LE(handedOverAt, 32) << "the load goes to the provider about 30 frames after the request";
  EXPECT_FALSE(ADTool::rewardVideoAdLoadSuccess);
  // The worker has to be let go before the wait below, which could otherwise only time out.
  releaser.now();
  EXPECT_TRUE(runUntil([] { return ADTool::rewardVideoAdLoadSuccess.load(); }));
}

TEST_F(ADToolTest, IsReadyWithoutACachedVideoStartsALoad) {
  // Set by hand because no LoadRewardAd call has supplied a context here.
  ADTool::context.set(vm::Ref<vm::Component>(host));
  // Asking has a side effect: with no video cached it answers false and requests a load. The
  // second call below finds the video and requests nothing.
  EXPECT_FALSE(ADTool::isReady());
  EXPECT_EQ(RewardVideoSdk::Instance().loadsRequested(), 1);
  ASSERT_TRUE(runUntil([] { return ADTool::rewardVideoAdLoadSuccess.load(); }));
  EXPECT_EQ(RewardVideoSdk::Instance().loadsRequested(), 1);
  EXPECT_TRUE(ADTool::isReady());
}

TEST_F(ADToolTest, WatchedVideoPostsTheRewardThenTheCloseFromTheProviderThread) {
  loadAndWait();
  ADTool::resetReward("goldget", 2);
  ADTool::ShowRewardAd();
  // Showing uses up the cached video at once, before the overlay is even there.
  EXPECT_FALSE(ADTool::rewardVideoAdLoadSuccess);

  ASSERT_TRUE(runUntil([] { return overlay() != nullptr; }));
  AdOverlay* o = overlay();
  // The last sibling is drawn over the others, so the video covers the whole canvas content.
  EXPECT_EQ(o->node()->siblingIndex(), vm::Engine::instance().canvas()->childCount() - 1);
  EXPECT_EQ(o->txt_time->text, "2 秒后可领取奖励");
  EXPECT_FALSE(o->btn_ad_close->activeSelf());
  ASSERT_TRUE(runUntil([] { return ADTool::isShowAD.load(); }));
  // Being shown earns nothing yet. The reward comes only after the countdown.
  EXPECT_TRUE(events(AppEvent::AD_jl).empty());

  ASSERT_TRUE(runUntil([&] { return !events(AppEvent::AD_jl).empty(); }));
  auto jl = events(AppEvent::AD_jl);
  ASSERT_EQ(jl.size(), 1u);
  EXPECT_TRUE(jl[0].hasPayload);
  EXPECT_EQ(jl[0].valstr, "goldget");
  EXPECT_EQ(jl[0].valint, 2);
  // Listeners run on the posting thread, so whatever touches the scene from them has to be handed
  // to the main thread.
  EXPECT_NE(jl[0].thread, mainThread);
  EXPECT_TRUE(events(AppEvent::AD_close).empty());  // the video stays until it is closed
  ASSERT_TRUE(runUntil([&] { return o->btn_ad_close->activeSelf(); }));
  EXPECT_EQ(vm::Engine::instance().canvas()->find("RewardVideo/btn_ad_close"),
            o->btn_ad_close.get());

  o->btn_ad_close->getComponent<vm::Button>()->press();
  ASSERT_TRUE(runUntil([&] { return !events(AppEvent::AD_close).empty(); }));
  auto close = events(AppEvent::AD_close);
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0].valstr, "close");
  EXPECT_NE(close[0].thread, mainThread);
  EXPECT_GE(ADTool::adTime, 0);
  EXPECT_LT(ADTool::adTime, 60);
  ASSERT_TRUE(runUntil([] { return overlay() == nullptr; }));

  // The close preloads the next video.
  ASSERT_TRUE(runUntil([] { return ADTool::rewardVideoAdLoadSuccess.load(); }));
  EXPECT_EQ(RewardVideoSdk::Instance().loadsRequested(), 2);
  // Time for a stray second reward to turn up, with the next video already loaded.
  settle(30);
  EXPECT_EQ(events(AppEvent::AD_jl).size(), 1u);
}

TEST_F(ADToolTest, ShowWithoutResetRewardReportsNoNameAndHandsWorkToTheMainThread) {
  // The level screen's way: pay on the main thread, whatever the reward name.
  std::optional<std::thread::id> paidOn;
  EventBus::Instance().addListener(AppEvent::AD_jl, EventBus::Listener([&](const EventMsg&) {
                                     // The listener only queues the payment. The task runs in the
                                     // fixture's Update hook, so paidOn is written on the main
                                     // thread alone and needs no lock.
                                     MainThreadTaskQueue::EnqueueTask([&](const std::any&) {
                                       paidOn = std::this_thread::get_id();
                                     });
                                   }));
  loadAndWait();
  ADTool::ShowRewardAd();
  watchAndClose();
  auto jl = events(AppEvent::AD_jl);
  ASSERT_EQ(jl.size(), 1u);
  // Without resetReward the event still comes, but with an empty name and an amount of 0, so a
  // listener cannot rely on either.
  EXPECT_EQ(jl[0].valstr, "");
  EXPECT_EQ(jl[0].valint, 0);
  EXPECT_EQ(endText, "奖励已到账");
  ASSERT_TRUE(runUntil([&] { return paidOn.has_value(); }));
  EXPECT_EQ(*paidOn, mainThread);
}

TEST_F(ADToolTest, RefusedRewardPostsOnlyTheClose) {
  set("ad-reward-fail", "1");
  loadAndWait();
  ADTool::resetReward("lixian", 2);
  ADTool::ShowRewardAd();
  watchAndClose();
  EXPECT_EQ(endText, "奖励未能发放");
  // The close has already arrived, and these frames give a late reward the chance to show up.
  settle(10);
  EXPECT_TRUE(events(AppEvent::AD_jl).empty());
  EXPECT_EQ(events(AppEvent::AD_close).size(), 1u);
}

// What a shown video's listener told the tool, in order.
struct RecordingReport : RewardAdReport {
  std::vector<std::string> calls;
  void adShown() override { calls.push_back("shown"); }
  void adClosed() override { calls.push_back("closed"); }
  std::string rewardName() const override { return "lixian"; }
  int rewardAmount() const override { return 7; }
};

TEST_F(ADToolTest, TheListenerReportsShowAndCloseAndPaysOnlyAVerifiedReward) {
  struct Case {
    const char* what;
    std::function<void(RewardAdInteractionListener&)> notify;
    std::vector<std::string> reported;
    // How many AD_jl and AD_close events the notifications must cause.
    size_t rewards, closes;
  };
  const Case cases[] = {
      {"watched",
       [](RewardAdInteractionListener& l) {
         l.onAdShow();
         l.onRewardArrived(true, 0, {});
         l.onAdClose();
       },
       {"shown", "closed"},
       1,
       1},
      {"closed before verification",
       [](RewardAdInteractionListener& l) {
         l.onAdShow();
         l.onAdClose();
         l.onRewardArrived(false, 0, {});
       },
       {"shown", "closed"},
       0,
       1},
      // The form without details pays nothing, nor does a failed show.
      {"older form only",
       [](RewardAdInteractionListener& l) { l.onRewardVerify(true, 1, "jiangli", 0, ""); },
       {},
       0,
       0},
      {"show failed",
       [](RewardAdInteractionListener& l) {
         l.onAdShowFail(1, "shown already");
         l.onRenderFail(2, "no surface");
         l.onVideoError();
       },
       {},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Each case starts from an empty record, or the events of the one before would be counted
      // again.
      std::lock_guard lock(mutex);
      received.clear();
    }
    auto report = std::make_shared<RecordingReport>();
    RewardAdInteractionListener listener(report);
    c.notify(listener);
    EXPECT_EQ(report->calls, c.reported);
    // Read without waiting: the notifications run on this thread and the bus has called its
    // listeners by the time they return.
    auto jl = events(AppEvent::AD_jl);
    // Fatal, so that the first element is looked at only when the count is right.
    ASSERT_EQ(jl.size(), c.rewards);
    if (!jl.empty()) {
      EXPECT_EQ(jl[0].valstr, "lixian");  // the report's reward, not the provider's
      EXPECT_EQ(jl[0].valint, 7);
    }
    auto close = events(AppEvent::AD_close);
    ASSERT_EQ(close.size(), c.closes);
    if (!close.empty()) {
      EXPECT_EQ(close[0].valstr, "close");
    }
  }
  EXPECT_FALSE(ADTool::isShowAD) << "the listener reaches the tool only through its report";
}

TEST_F(ADToolTest, OnlyError40040IsRetriedAndAtMostThreeTimesInARun) {
  set("ad-load-fail-code", "40040");
  ADTool::LoadRewardAd(host);
  ASSERT_TRUE(runUntil([] { return ADTool::loadCount.load() >= 4; }));
  settle(90);
  // The count rises after each failure, also when no load follows. Four loads fail, the first and
  // three retries, so it reaches 4 while the number of loads stays at 4.
  EXPECT_EQ(ADTool::loadCount, 4);
  EXPECT_EQ(RewardVideoSdk::Instance().loadsRequested(), 4);  // the first load and three retries
  EXPECT_EQ(ADTool::errCode, 40040);
  EXPECT_EQ(ADTool::getErrMsg(), "40040:" + RewardVideoSdk::messageFor(40040));
  EXPECT_FALSE(ADTool::rewardVideoAdLoadSuccess);

  // Later in the run a failing load is not retried any more.
  EXPECT_FALSE(ADTool::isReady());
  ASSERT_TRUE(runUntil([] { return ADTool::loadCount.load() >= 5; }));
  settle(90);
  EXPECT_EQ(RewardVideoSdk::Instance().loadsRequested(), 5);
}

TEST_F(ADToolTest, OtherErrorsAndAMissingContextAreNotRetried) {
  set("ad-load-fail-code", "20001");
  ADTool::LoadRewardAd(host);
  ASSERT_TRUE(runUntil([] { return ADTool::errCode.load() == 20001; }));
  // Twice the retry delay of about 30 frames, so a retry would have shown by now.
  settle(60);
  EXPECT_EQ(ADTool::loadCount, 0);
  EXPECT_EQ(RewardVideoSdk::Instance().loadsRequested(), 1);
  EXPECT_EQ(ADTool::getErrMsg(), "20001:" + RewardVideoSdk::messageFor(20001));

  // Clears the request count and the last error, so the second half starts as a fresh run. The
  // provider is reset before the tool, as in the fixture.
  RewardVideoSdk::ResetForTests();
  ADTool::ResetForTests();
  set("ad-load-fail-code", "40040");
  // The code is one that is retried, so the missing context is the only thing that can prevent it
  // here.
  ADTool::LoadRewardAd(nullptr);
  ASSERT_TRUE(runUntil([] { return ADTool::errCode.load() == 40040; }));
  settle(60);
  EXPECT_EQ(ADTool::loadCount, 0);
  EXPECT_EQ(RewardVideoSdk::Instance().loadsRequested(), 1);
}

TEST_F(ADToolTest, RetryOnTheMainThreadIsScheduledDirectly) {
  ADTool::context.set(vm::Ref<vm::Component>(host));
  RewardVideoAdListener listener;
  listener.onError(40040, "no match");  // as if the provider reported on the main thread
  EXPECT_EQ(ADTool::getErrMsg(), "40040:no match");
  // The retry waits about 30 frames: after 29 nothing has happened, and after 31 it has.
  settle(29);
  EXPECT_EQ(ADTool::loadCount, 0);
  settle(2);
  EXPECT_EQ(ADTool::loadCount, 1);
  // The error was reported by hand without a load, so the one request counted is the retry itself.
  EXPECT_EQ(RewardVideoSdk::Instance().loadsRequested(), 1);
}

TEST_F(ADToolTest, ShowWithNothingLoadedShowsNothing) {
  ADTool::ShowRewardAd();
  settle(10);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_FALSE(ADTool::rewardVideoAdLoadSuccess);
  EXPECT_TRUE(events(AppEvent::AD_jl).empty());
  // Not even a close is posted, so code that waits for AD_close after such a show would wait in
  // vain.
  EXPECT_TRUE(events(AppEvent::AD_close).empty());
}

TEST_F(ADToolTest, AnInvalidUnitIdFailsTheLoad) {
  set("ad-unit-id", "12ab");
  ADTool::LoadRewardAd(host);
  // Waits for any error and not for the expected one, so a wrong code fails the comparison at once
  // and not by timeout.
  ASSERT_TRUE(runUntil([] { return ADTool::errCode.load() != 0; }));
  EXPECT_EQ(ADTool::errCode, 40006);
  EXPECT_FALSE(ADTool::rewardVideoAdLoadSuccess);
}

}  // namespace
