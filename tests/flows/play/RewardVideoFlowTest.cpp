// The level screen's reward video: the payout reaches the main thread through the task queue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "core/BaseEvent.h"
#include "core/BaseEventVo.h"
#include "core/EventBus.h"
#include "core/MainThreadTaskQueue.h"
#include "flows/play/PlayFlow.h"
#include "services/ADTool.h"

namespace playflow {
namespace {

using ::testing::ElementsAre;

class RewardVideoFlowTest : public PlayFlow {};

TEST_F(RewardVideoFlowTest, AWatchedVideoPays25GoldOnceWithItsNotice) {
  enterLevel([](GameManager& gm) { gm.gold = 50; });
  // The provider loads a video after consent; wait until one is ready.
  for (int i = 0; i < 120 && !ADTool::rewardVideoAdLoadSuccess; ++i) frames(1);
  ASSERT_TRUE(ADTool::rewardVideoAdLoadSuccess);
  play("tap @btn_gk\nwait 1.5\ntap @btn_ad_close\nframes 3");
  EXPECT_EQ(gm().gold, 75);
  EXPECT_THAT(notices(), ElementsAre("获得25金币"));
  EXPECT_EQ(saved().base.gold, 75);
  wait(2);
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
