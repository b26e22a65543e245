// The daily sign-in dialog: the week shown for each count of collected days, the rewards, and
// what signing in pays, records and saves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "core/TimeTool.h"
#include "home/EverydayDialog.h"
#include "home/EverydayItem.h"
#include "home/RewardTool.h"
#include "unit/home/RewardDialogFixture.h"
#include "velmora/Text.h"

namespace vmtest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Both the reward and the gold balance stop at this value instead of overflowing.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// A day number, counted from 1, and the gold its sign-in pays.
struct RewardCase {
  int64_t day;
  int64_t reward;
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << "day " << c.day; }

class EverydayRewardTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(EverydayRewardTest, PaysOneHundredTimesTheFifthPowerOfTheDay) {
  EXPECT_EQ(EverydayDialog::rewardFor(GetParam().day), GetParam().reward);
}

// Day 7 gives 7⁵ = 16807, times 100 = 1680700. Day 29 is the one case where the result differs
// from exact arithmetic: above 2²⁴ = 16777216 a float holds only even integers, so the fifth power
// becomes 20511148. Day 2471 is the last whose reward fits, about 9.212e18 against a maximum of
// about 9.223e18, and day 2472 already yields the maximum.
INSTANTIATE_TEST_SUITE_P(
    Days, EverydayRewardTest,
    ::testing::Values(RewardCase{1, 100}, RewardCase{2, 3200}, RewardCase{3, 24300},
                      RewardCase{7, 1680700}, RewardCase{14, 53782400}, RewardCase{28, 1721036800},
                      // Single precision rounds 29⁵ = 20511149 to the even neighbour.
                      RewardCase{29, 2051114800},
                      // From day 30 on exact in 64 bits: 30⁵ × 100 no longer fits 32 bits.
                      RewardCase{30, 2430000000}, RewardCase{31, 2862915100},
                      RewardCase{100, 1000000000000}, RewardCase{2471, 9212207825800135100},
                      // Past the largest exact value the reward stays at the top, never wraps.
                      RewardCase{2472, kMax}, RewardCase{std::numeric_limits<int32_t>::max(), kMax},
                      RewardCase{0, 0}));

/// What one day item shows.
struct Shown {
  std::string day;
  std::string reward;
  bool ticked;
  // The matchers compare whole weeks item by item through this operator.
  bool operator==(const Shown&) const = default;
};

// Lets a failed comparison print the day, the reward and the tick in readable form.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << "{" << s.day << " " << s.reward << (s.ticked ? " ticked" : "") << "}";
}

// A saved count of collected days and the week it must show. itemIndex is the place, 0 to 6, of
// the next day to collect within that week, and curReward is what that day pays.
struct WeekCase {
  int32_t linquDay;
  std::vector<Shown> week;
  int itemIndex;
  int64_t curReward;
};

void PrintTo(const WeekCase& c, std::ostream* os) { *os << "linquDay " << c.linquDay; }

class EverydayDialogTest : public RewardDialogFixture {
 protected:
  // The dialog works out its week when it is shown, so a test must set linquDay and gold before
  // calling this.
  EverydayDialog& open() {
    EverydayDialog& d = make<EverydayDialog>("EverydayDialog");
    d.show(true);
    frames(1);
    return d;
  }
  // Reads the labels and the tick nodes themselves, so the tests check what a player sees and not
  // the dialog's internal numbers.
  static std::vector<Shown> week(const EverydayDialog& d) {
    std::vector<Shown> out;
    for (auto& ref : d.itemAry) {
      const EverydayItem& item = *ref;
      out.push_back({item.txt_day->text, item.txt_val->text, item.gou->activeSelf()});
    }
    return out;
  }
};

// The dialog fixture is already a test class, so the parameter is mixed in through the interface
// instead of a second test base.
class EverydayWeekTest : public EverydayDialogTest,
                         public ::testing::WithParamInterface<WeekCase> {};

TEST_P(EverydayWeekTest, ShowsTheWeekOfTheNextDayWithTheCollectedDaysTicked) {
  gm().linquDay = GetParam().linquDay;
  EverydayDialog& d = open();
  EXPECT_THAT(week(d), ElementsAreArray(GetParam().week));
  EXPECT_EQ(d.itemIndex, GetParam().itemIndex);
  EXPECT_EQ(d.curReward, GetParam().curReward);
}

// The week starts at linquDay / 7 * 7 + 1 and the next day sits at linquDay % 7. For 29 that gives
// day 29 at the front and index 1, so day 29 is ticked and day 30 is on offer with 2430000000.
// Amounts are cut to two decimals, not rounded: 3276800 reads 3.27M and 37129300 reads 37.12M.
// Trailing zeros are dropped, as in 5.9M.
INSTANTIATE_TEST_SUITE_P(
    Weeks, EverydayWeekTest,
    ::testing::Values(WeekCase{0,
                               {{"第1天", "100", false},
                                {"第2天", "3.2K", false},
                                {"第3天", "24.3K", false},
                                {"第4天", "102.4K", false},
                                {"第5天", "312.5K", false},
                                {"第6天", "777.6K", false},
                                {"第7天", "1.68M", false}},
                               0,
                               100},
                      WeekCase{6,
                               {{"第1天", "100", true},
                                {"第2天", "3.2K", true},
                                {"第3天", "24.3K", true},
                                {"第4天", "102.4K", true},
                                {"第5天", "312.5K", true},
                                {"第6天", "777.6K", true},
                                {"第7天", "1.68M", false}},
                               6,
                               1680700},
                      // After the seventh sign-in the following week, nothing of it collected yet.
                      WeekCase{7,
                               {{"第8天", "3.27M", false},
                                {"第9天", "5.9M", false},
                                {"第10天", "10M", false},
                                {"第11天", "16.1M", false},
                                {"第12天", "24.88M", false},
                                {"第13天", "37.12M", false},
                                {"第14天", "53.78M", false}},
                               0,
                               3276800},
                      WeekCase{13,
                               {{"第8天", "3.27M", true},
                                {"第9天", "5.9M", true},
                                {"第10天", "10M", true},
                                {"第11天", "16.1M", true},
                                {"第12天", "24.88M", true},
                                {"第13天", "37.12M", true},
                                {"第14天", "53.78M", false}},
                               6,
                               53782400},
                      WeekCase{29,
                               {{"第29天", "2.05B", true},
                                {"第30天", "2.43B", false},
                                {"第31天", "2.86B", false},
                                {"第32天", "3.35B", false},
                                {"第33天", "3.91B", false},
                                {"第34天", "4.54B", false},
                                {"第35天", "5.25B", false}},
                               1,
                               2430000000},
                      // A damaged save with a negative count shows the first week.
                      WeekCase{-3,
                               {{"第1天", "100", false},
                                {"第2天", "3.2K", false},
                                {"第3天", "24.3K", false},
                                {"第4天", "102.4K", false},
                                {"第5天", "312.5K", false},
                                {"第6天", "777.6K", false},
                                {"第7天", "1.68M", false}},
                               0,
                               100}));

TEST_F(EverydayDialogTest, SigningInPaysCountsTheDayRecordsItSavesAnnouncesAndHides) {
  // The test clock takes microseconds. Fixing it lets the stamp made during the click equal a time
  // read afterwards.
  TimeTool::SetDeviceClockForTests(int64_t{1798174565} * 1000000);
  EverydayDialog& d = open();
  // The point is taken before the click, because signing in hides the dialog.
  vm::Vec3 firstDay = RewardTool::worldPointOf(*d.itemAry[0]->node());
  click(d, "Panel/box/btn_qiandao");
  // The starting balance of 50 plus 100 for day 1.
  EXPECT_EQ(gm().gold, 150);
  EXPECT_EQ(gm().linquDay, 1);
  EXPECT_EQ(gm().linquTime, TimeTool::GetTimeDate());
  // saved() is empty when nothing was written, so it is checked before being dereferenced.
  ASSERT_TRUE(saved());
  EXPECT_EQ(saved()->gold, 150);
  EXPECT_EQ(saved()->linquDay, 1);
  EXPECT_EQ(saved()->linquTime, gm().linquTime);
  EXPECT_THAT(notices(), ElementsAre("获得100金币"));
  EXPECT_EQ(posts["gold_update"], 1);
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0], firstDay) << "the coins come from today's item, where it was shown";
  EXPECT_FALSE(d.isShow);
  EXPECT_THAT(closed, ::testing::IsEmpty()) << "the sign-in dialog posts nothing when hidden";

  // Showing the dialog again recomputes the week from the new count: day 1 is ticked, and day 2 is
  // next with 2⁵ × 100 = 3200.
  d.show(false);
  EXPECT_TRUE(week(d)[0].ticked);
  EXPECT_EQ(d.itemIndex, 1);
  EXPECT_EQ(d.curReward, 3200);
  // The override is static and would carry over into later tests, so it is removed here.
  TimeTool::SetDeviceClockForTests(std::nullopt);
}

TEST_F(EverydayDialogTest, TheSeventhSignInOpensTheNextWeek) {
  // Six days are collected, so this click takes day 7 and brings the count to 7. Since 7 % 7 is 0,
  // the next show starts a fresh week at day 8 with no ticks.
  gm().linquDay = 6;
  gm().gold = 0;
  EverydayDialog& d = open();
  click(d, "Panel/box/btn_qiandao");
  EXPECT_EQ(gm().gold, 1680700);
  EXPECT_EQ(gm().linquDay, 7);
  d.show(false);
  std::vector<Shown> w = week(d);
  EXPECT_EQ(w.front().day, "第8天");
  EXPECT_EQ(w.back().day, "第14天");
  for (const Shown& s : w) EXPECT_FALSE(s.ticked) << s;
}

TEST_F(EverydayDialogTest, DayThirtyPaysItsExactRewardInto64Bits) {
  gm().linquDay = 29;
  gm().gold = 50;
  EverydayDialog& d = open();
  click(d, "Panel/box/btn_qiandao");
  // 2430000000 + 50 is above the 32-bit maximum of 2147483647, so the sum must stay in 64 bits
  // through both the balance and the save.
  EXPECT_EQ(gm().gold, 2430000050);
  EXPECT_EQ(gm().linquDay, 30);
  ASSERT_TRUE(saved());
  EXPECT_EQ(saved()->gold, 2430000050);
  EXPECT_THAT(notices(), ElementsAre("获得2.43B金币"));
}

TEST_F(EverydayDialogTest, ARewardThatWouldPassTheLargestBalanceFillsItInstead) {
  // The next day is 5001, far past 2471, so the reward itself is already at the maximum. With room
  // for only 10 more gold, a plain addition would overflow. The balance is filled to the top and
  // the day still counts.
  gm().linquDay = 5000;
  gm().gold = kMax - 10;
  EverydayDialog& d = open();
  EXPECT_EQ(d.curReward, kMax);
  click(d, "Panel/box/btn_qiandao");
  EXPECT_EQ(gm().gold, kMax);
  EXPECT_EQ(gm().linquDay, 5001);
}

}  // namespace
}  // namespace vmtest
