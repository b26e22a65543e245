// The level screen's reward video: the payout reaches the main thread through the task queue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/BaseEvent.h"
#include "core/BaseEventVo.h"
#include "core/EventBus.h"
#include "core/MainThreadTaskQueue.h"
#include "flows/play/PlayFlow.h"
#include "services/ADTool.h"
#include "services/ad/AdOverlay.h"
#include "ui/SceneTool.h"

namespace playflow {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RewardVideoFlowTest : public PlayFlow {
 protected:
  /// Runs frames until `done` holds; the provider's thread runs on the wall clock, so the wait
  /// is bounded in real time, not in frames.
  bool until(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
};

TEST_F(RewardVideoFlowTest, AWatchedVideoPays25GoldOnceWithItsNotice) {
  enterLevel([](GameManager& gm) { gm.gold = 50; });
  // The provider loads on its own thread after consent.
  ASSERT_TRUE(until([] { return ADTool::rewardVideoAdLoadSuccess.load(); }));
  play("tap @btn_gk\nwait 1.2");
  ASSERT_TRUE(until([this] { return game->script("expect active @btn_ad_close").ok; }));
  EXPECT_TRUE(ADTool::isShowing()) << "what the level screen asks while the video is up";
  play("tap @btn_ad_close");
  // The provider's thread answers the close; the overlay goes when it has.
  ASSERT_TRUE(until([] { return !AdOverlay::isOpen(); }));
  EXPECT_FALSE(ADTool::isShowing());
  frames(1);
  ASSERT_TRUE(until([this] { return gm().gold != 50; }));
  EXPECT_EQ(gm().gold, 75);
  EXPECT_THAT(notices(), ElementsAre("获得25金币"));
  EXPECT_EQ(saved().base.gold, 75);
  wait(2);
  EXPECT_EQ(gm().gold, 75);
}

TEST_F(RewardVideoFlowTest, TheRewardNoticeWaitsForTheVideoToClose) {
  enterLevel([](GameManager& gm) { gm.gold = 50; });
  ASSERT_TRUE(until([] { return ADTool::rewardVideoAdLoadSuccess.load(); }));
  play("tap @btn_gk\nwait 1.2");
  ASSERT_TRUE(until([this] { return game->script("expect active @btn_ad_close").ok; }));
  ASSERT_TRUE(until([this] { return gm().gold == 75; })) << "paid when the video ends";
  wait(3);
  EXPECT_THAT(notices(), IsEmpty()) << "no notice fades away under the video";
  play("tap @btn_ad_close");
  ASSERT_TRUE(until([] { return !AdOverlay::isOpen(); }));
  frames(1);
  EXPECT_THAT(notices(), ElementsAre("获得25金币")) << "it shows over the game once closed";
}

TEST_F(RewardVideoFlowTest, TheBackKeyWaitsForTheVideoToEndThenClosesItAndNothingUnderIt) {
  enterLevel([](GameManager& gm) { gm.gold = 50; });
  ASSERT_TRUE(until([] { return ADTool::rewardVideoAdLoadSuccess.load(); }));
  play("tap @btn_gk");
  ASSERT_TRUE(until([] { return AdOverlay::isOpen(); }));
  // A few frames into a video of a second: it has not ended.
  play("key escape\nframes 5");
  EXPECT_TRUE(AdOverlay::isOpen()) << "a playing video is not closed by the back key";
  EXPECT_TRUE(SceneTool::isViewShow(SceneTool::BattleView)) << "nor is the level under it left";
  ASSERT_TRUE(until([this] { return game->script("expect active @btn_ad_close").ok; }));
  ASSERT_TRUE(until([this] { return gm().gold == 75; })) << "paid when the video ends";
  play("key escape");
  ASSERT_TRUE(until([] { return !AdOverlay::isOpen(); })) << "once paid, the back key closes it";
  frames(30);
  EXPECT_TRUE(SceneTool::isViewShow(SceneTool::BattleView)) << "the same press left the level";
  EXPECT_EQ(gm().gold, 75);
}

TEST_F(RewardVideoFlowTest, ARewardPostedOnAnotherThreadIsPaidInTheNextFrameOnTheMainThread) {
  enterLevel([](GameManager& gm) { gm.gold = 10; });
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> paidOn;
  EventBus::Instance().addListener("gold_update", EventBus::Listener([&](const EventMsg&) {
                                     paidOn.push_back(std::this_thread::get_id());
                                   }));
  // Whatever reward name it carries, the level screen pays its own amount.
  std::thread sdk([] {
    EventBus::Instance().post(BaseEvent("AD_jl", std::make_shared<BaseEventVo>("goldget")));
  });
  sdk.join();
  EXPECT_EQ(gm().gold, 10);
  EXPECT_EQ(MainThreadTaskQueue::pendingCount(), 1u);
  frames(1);
  EXPECT_EQ(gm().gold, 35);
  EXPECT_THAT(paidOn, ElementsAre(mainThread));
  EXPECT_THAT(notices(), ElementsAre("获得25金币"));
  EXPECT_EQ(saved().base.gold, 35);
}

}  // namespace
}  // namespace playflow
