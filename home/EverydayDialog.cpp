/*
 * Pays a sign-in reward that grows with the number of collected days. initParam turns linquDay
 * into a week of items and leaves today's amount and position in curReward and itemIndex.
 * onQiandao pays from those two fields, so initParam has to run first and again after linquDay
 * changes.
 */
#include "home/EverydayDialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "core/TimeTool.h"
#include "home/EverydayItem.h"
#include "home/RewardTool.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(EverydayDialog) {
  t.base("BaseDialog");
  t.field("itemAry", &EverydayDialog::itemAry);
  t.field("curReward", &EverydayDialog::curReward);
  t.field("itemIndex", &EverydayDialog::itemIndex);
  t.method("onQiandao", &EverydayDialog::onQiandao);
}

int64_t EverydayDialog::rewardFor(int64_t day) {
  if (day <= 0) return 0;
  if (day <= kLastFloatDay) {
    // The fifth power rounded to single precision and cut to an integer: day 29 reads
    // 20511148, not 20511149, as the reward always has.
    float t = static_cast<float>(std::pow(static_cast<double>(day), 5.0));
    return 100 * static_cast<int64_t>(t);
  }
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t r = 100;
  for (int i = 0; i < 5; ++i) {
    // Dividing first tests the product without overflowing. Day 2471 is the last whose reward
    // fits; from 2472 on the result is INT64_MAX.
    if (r > kMax / day) return kMax;
    r *= day;
  }
  return r;
}

int64_t EverydayDialog::weekStart(int32_t linquDay) {
  // A negative count (a damaged save) shows the first week.
  int64_t done = std::max<int64_t>(linquDay, 0);
  // Integer division drops the part week: 6 collected days give 1, while 7 give 8, so a full week
  // moves straight on to the next.
  return done / kWeek * kWeek + 1;
}

void EverydayDialog::initParam(std::shared_ptr<ParamVo>) {
  GameManager& gm = GameManager::Instance();
  int64_t done = std::max<int64_t>(gm.linquDay, 0);
  int64_t first = weekStart(gm.linquDay);
  for (int i = 0; i < kWeek; ++i) {
    int64_t d = first + i;
    int64_t r = rewardFor(d);
    // Today is the first uncollected day and falls inside this week: with 9 done the week starts
    // at 8 and index 2 is day 10.
    if (d == done + 1) {
      curReward = r;
      itemIndex = i;
    }
    // Tested only after today's values are stored, so a short itemAry doesn't affect the reward.
    if (i >= static_cast<int>(itemAry.size())) continue;
    if (EverydayItem* item = itemAry[static_cast<size_t>(i)].get()) item->initData(d, r, done >= d);
  }
}

void EverydayDialog::disableParam(std::shared_ptr<ParamVo>) {}

void EverydayDialog::onQiandao() {
  GameManager& gm = GameManager::Instance();
  gm.addGold(RewardTool::payable(curReward));
  if (gm.linquDay < std::numeric_limits<int32_t>::max())
    gm.linquDay = std::max<int32_t>(gm.linquDay, 0) + 1;
  gm.linquTime = TimeTool::GetTimeDate();
  RewardTool::save();
  RewardTool::prompt(curReward);
  size_t i = static_cast<size_t>(std::max(itemIndex, 0));
  EverydayItem* item = i < itemAry.size() ? itemAry[i].get() : nullptr;
  RewardTool::flyFrom(item ? item->node() : nullptr);
  hide(false);
}
