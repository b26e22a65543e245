// The offline-income and gold-get dialogs: collecting, doubling through the reward video, the
// reward names, who raises gkNum, when each dialog listens, and payouts from the provider's
// thread reaching the main thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "core/EventBus.h"
#include "core/MainThreadTaskQueue.h"
#include "core/ParamVo.h"
#include "core/TimeTool.h"
#include "home/GoldgetDialog.h"
#include "home/LixianDialog.h"
#include "home/RewardTool.h"
#include "services/ADTool.h"
#include "unit/home/RewardDialogFixture.h"
#include "velmora/Settings.h"
#include "velmora/Text.h"

namespace vmtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Opens either dialog in its shown state. Tests then collect with a click or post a payout, which
// is only queued until drainMainThread runs it.
class GoldRewardDialogTest : public RewardDialogFixture {
 protected:
  LixianDialog& lixian() {
    LixianDialog& d = make<LixianDialog>("LixianDialog");
    d.show(true);
    frames(1);
    return d;
  }
  // The offer travels in the ParamVo: paramLong becomes totalGold and paramStr the info text. It
  // has to be complete before show reads it.
  GoldgetDialog& goldget(int64_t amount, const std::string& text = "送你金币") {
    GoldgetDialog& d = make<GoldgetDialog>("GoldgetDialog");
    auto vo = std::make_shared<ParamVo>("GoldgetDialog");
    vo->paramLong = amount;
    vo->paramStr = text;
    d.show(vo, true);
    frames(1);
    return d;
  }
};

TEST_F(GoldRewardDialogTest, TheOfflineDialogAlwaysOffersNothing) {
  LixianDialog& d = lixian();
  EXPECT_EQ(d.totalGold, 0);
  EXPECT_EQ(d.txt_info->text, "离线时萌宠们获得收益\n0金币");
}

TEST_F(GoldRewardDialogTest, TheGoldGetDialogOffersWhatItsOpenerPasses) {
  GoldgetDialog& d = goldget(2500, "恭喜获得");
  EXPECT_EQ(d.totalGold, 2500);
  EXPECT_EQ(d.txt_info->text, "恭喜获得");
  // A negative offer would take gold when doubled; it reads as nothing.
  d.hide(false);
  auto vo = std::make_shared<ParamVo>("GoldgetDialog");
  vo->paramLong = -40;
  d.show(vo, false);
  EXPECT_EQ(d.totalGold, 0);
}

TEST_F(GoldRewardDialogTest, CollectingNothingOnlyHides) {
  // Each dialog is opened by a function so that the second appears only after the first has been
  // closed, which fixes the order of the close events. The offline dialog is shown without a
  // ParamVo, so its event carries an empty name.
  std::vector<std::function<GoldRewardDialog&()>> openers = {
      [this]() -> GoldRewardDialog& { return lixian(); },
      [this]() -> GoldRewardDialog& { return goldget(0); }};
  for (auto& open : openers) {
    GoldRewardDialog& d = open();
    click(d, "Panel/box/btn_linqu");
    EXPECT_FALSE(d.isShow) << d.node()->name;
  }
  EXPECT_EQ(gm().gold, 50);
  EXPECT_EQ(posts["gold_update"], 0);
  EXPECT_EQ(posts["gold_fly"], 0);
  EXPECT_THAT(notices(), IsEmpty());
  EXPECT_FALSE(saved()) << "nothing was saved";
  // A heartTime still at 0 shows that no time was stamped either.
  EXPECT_EQ(gm().heartTime, 0);
  // Both keep the dialog base's hide, which posts Dialog_close.
  EXPECT_THAT(closed, ElementsAre("", "GoldgetDialog"));
}

TEST_F(GoldRewardDialogTest, CollectingPaysOnceStampsTheTimeSavesAndAnnounces) {
  TimeTool::SetDeviceClockForTests(int64_t{1798174565} * 1000000);
  GoldgetDialog& d = goldget(1500);
  // The coins fly from the info text. Its position is read before the click, which hides the
  // dialog.
  vm::Vec3 info = RewardTool::worldPointOf(*d.txt_info->node());
  click(d, "Panel/box/btn_linqu");
  // Collecting pays the plain amount: 50 + 1500.
  EXPECT_EQ(gm().gold, 1550);
  EXPECT_EQ(gm().heartTime, 1798174565);
  EXPECT_EQ(gm().lixianTime, 1798174565);
  ASSERT_TRUE(saved());
  EXPECT_EQ(saved()->gold, 1550);
  EXPECT_THAT(notices(), ElementsAre("获得1.5K金币"));
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0], info);
  EXPECT_FALSE(d.isShow);
  TimeTool::SetDeviceClockForTests(std::nullopt);
}

// A dialog, the reward name it hears, and whether it must pay for it.
struct NameCase {
  const char* dialog;
  const char* rewardName;
  bool pays;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.dialog << " hears \"" << c.rewardName << "\"";
}

class RewardNameTest : public GoldRewardDialogTest,
                       public ::testing::WithParamInterface<NameCase> {};

TEST_P(RewardNameTest, ADialogPaysOnlyForItsOwnRewardName) {
  GoldRewardDialog& d = std::string(GetParam().dialog) == "LixianDialog"
                            ? static_cast<GoldRewardDialog&>(lixian())
                            : static_cast<GoldRewardDialog&>(goldget(300));
  // The offline dialog offers 0 by itself, so the amount is set here for both. Otherwise a payout
  // would not show in its balance.
  d.totalGold = 300;
  postReward(GetParam().rewardName);
  drainMainThread();
  // A payout doubles the offer, 50 + 2 × 300 = 650. With a foreign name the balance, the dialog
  // and the save must all stay untouched.
  EXPECT_EQ(gm().gold, GetParam().pays ? 650 : 50);
  EXPECT_EQ(d.isShow, !GetParam().pays);
  EXPECT_EQ(saved().has_value(), GetParam().pays);
}

// The name has to match exactly, including case, so Lixian and the empty string are ignored, as is
// the other dialog's name.
INSTANTIATE_TEST_SUITE_P(Names, RewardNameTest,
                         ::testing::Values(NameCase{"LixianDialog", "lixian", true},
                                           NameCase{"LixianDialog", "goldget", false},
                                           NameCase{"LixianDialog", "", false},
                                           NameCase{"LixianDialog", "Lixian", false},
                                           NameCase{"GoldgetDialog", "goldget", true},
                                           NameCase{"GoldgetDialog", "lixian", false},
                                           NameCase{"GoldgetDialog", "maoliang", false}));

TEST_F(GoldRewardDialogTest, OnlyTheOfflineDialogsDoubledPayoutRaisesGkNum) {
  GoldgetDialog& get = goldget(100);
  postReward("goldget", 2);
  drainMainThread();
  // 50 + 2 × 100.
  EXPECT_EQ(gm().gold, 250);
  EXPECT_EQ(gm().gkNum, 0);
  EXPECT_FALSE(get.isShow);

  // The offline dialog offers 0, so its payout leaves the gold alone. It still raises gkNum, saves
  // and announces.
  lixian();
  postReward("lixian", 2);
  drainMainThread();
  EXPECT_EQ(gm().gkNum, 1);
  EXPECT_EQ(saved()->gkNum, 1);
  // The payout always doubles, whatever amount the video reports; 0 doubled is 0.
  EXPECT_EQ(gm().gold, 250);
  EXPECT_THAT(notices(), ElementsAre("获得200金币", "获得0金币"));
}

TEST_F(GoldRewardDialogTest, TheGoldGetDialogIsDeafWhileHidden) {
  GoldgetDialog& d = goldget(100);
  // A second show while shown must not leave a second subscription behind the hide.
  d.show(false);
  d.hide(false);
  postReward("goldget");
  drainMainThread();
  EXPECT_EQ(gm().gold, 50);
  // Nothing is pending because the hidden dialog did not even queue a task. It is not a queued
  // task that declined to pay.
  EXPECT_EQ(MainThreadTaskQueue::pendingCount(), 0u);

  d.show(std::make_shared<ParamVo>("GoldgetDialog"), false);
  // The new ParamVo carries no amount, so the offer is set by hand. One payout then gives 50 + 2 ×
  // 10 = 70.
  d.totalGold = 10;
  postReward("goldget");
  drainMainThread();
  EXPECT_EQ(gm().gold, 70) << "paid once, not once per show";
}

TEST_F(GoldRewardDialogTest, TwoPayoutsQueuedInOneFrameDoNotPayAHiddenGoldGetDialogTwice) {
  goldget(100);
  postReward("goldget");
  // Both payouts arrive while the dialog is shown. The second can therefore only be stopped when
  // its turn comes on the main thread, not when it is posted.
  postReward("goldget");
  drainMainThread();
  EXPECT_EQ(gm().gold, 250) << "the first payout hid the dialog; the second found it deaf";

  LixianDialog& offline = lixian();
  // Each of the two payouts adds 2 × 5, so 250 becomes 270 and gkNum rises twice.
  offline.totalGold = 5;
  postReward("lixian");
  postReward("lixian");
  drainMainThread();
  EXPECT_EQ(gm().gold, 270) << "the offline dialog hears payouts while hidden";
  EXPECT_EQ(gm().gkNum, 2);
}

TEST_F(GoldRewardDialogTest, TheOfflineDialogPaysWhileHidden) {
  LixianDialog& d = lixian();
  d.hide(false);
  d.totalGold = 40;  // as if an amount had been offered
  postReward("lixian");
  drainMainThread();
  // 50 + 2 × 40, although the dialog was hidden before the payout arrived.
  EXPECT_EQ(gm().gold, 130);
  EXPECT_EQ(gm().gkNum, 1);
  EXPECT_EQ(saved()->gold, 130);
}

TEST_F(GoldRewardDialogTest, APayoutFromTheProvidersThreadIsPaidOnTheMainThread) {
  goldget(500);
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> paidOn;
  // This listener records the thread on which the balance change is announced, so the test can
  // tell where the payment ran.
  EventBus::Instance().addListener("gold_update", EventBus::Listener([&](const EventMsg&) {
                                     paidOn.push_back(std::this_thread::get_id());
                                   }));
  std::thread provider([] { postReward("goldget"); });
  // Joining first ensures that the post has finished, so the unchanged balance and the single
  // pending task are not a matter of timing.
  provider.join();
  EXPECT_EQ(gm().gold, 50) << "nothing is paid on the provider's thread";
  EXPECT_EQ(MainThreadTaskQueue::pendingCount(), 1u);
  drainMainThread();
  // 50 + 2 × 500. The notice shortens 1000 to 1K.
  EXPECT_EQ(gm().gold, 1050);
  EXPECT_THAT(paidOn, ElementsAre(mainThread));
  EXPECT_THAT(notices(), ElementsAre("获得1K金币"));
}

TEST_F(GoldRewardDialogTest, APayoutQueuedForADialogDestroyedMeanwhileIsDropped) {
  GoldgetDialog& d = goldget(500);
  postReward("goldget");
  // The payout is already queued when its dialog goes away. The queued task must notice this by
  // itself and pay nothing. Only the balance is checked afterwards, because d refers to the
  // destroyed dialog.
  vm::Node::destroy(d.node());
  frames(1);
  drainMainThread();
  EXPECT_EQ(gm().gold, 50);
}

TEST_F(GoldRewardDialogTest, DoublingInTheEditorGrantsAtOnce) {
  // With this setting the double button needs no loaded video: the click posts the grant itself,
  // and the payout takes the usual way through the main-thread queue.
  vm::Settings::instance().set("editor", "1");
  GoldgetDialog& d = goldget(100);
  click(d, "Panel/box/btn_double");
  EXPECT_EQ(posts["AD_jl"], 1);
  EXPECT_EQ(gm().gold, 50) << "paid in the next frame";
  drainMainThread();
  EXPECT_EQ(gm().gold, 250);
  EXPECT_FALSE(d.isShow);
}

TEST_F(GoldRewardDialogTest, DoublingWithoutAReadyVideoSaysTheAdIsLoading) {
  LixianDialog& d = lixian();
  // No video has been marked as loaded, so the click only shows a notice. The dialog stays open
  // and the player can still collect or try again.
  click(d, "Panel/box/btn_double");
  EXPECT_THAT(notices(), ElementsAre("广告正在加载中"));
  EXPECT_TRUE(d.isShow);
  EXPECT_EQ(posts["AD_jl"], 0);
  EXPECT_EQ(gm().gkNum, 0);
}

TEST_F(GoldRewardDialogTest, DoublingWithAReadyVideoAsksForThisDialogsRewardName) {
  GoldgetDialog& d = goldget(100);
  // The ready flag is set by hand in place of a finished load. The click uses it up and leaves the
  // dialog's reward name and the amount 2 in ADTool. A payout is later matched to its dialog by
  // that name.
  ADTool::rewardVideoAdLoadSuccess = true;
  click(d, "Panel/box/btn_double");
  EXPECT_EQ(ADTool::name.get(), "goldget");
  EXPECT_EQ(ADTool::num.load(), 2);
  EXPECT_FALSE(ADTool::rewardVideoAdLoadSuccess.load()) << "the video was asked to show";
}

}  // namespace
}  // namespace vmtest
