#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/BaseDialog.h"
#include "velmora/Object.h"

class EverydayItem;

/// The daily sign-in dialog: the current week of sign-in days, the collected ones ticked, and
/// a button that collects today's reward. Nothing stops a second sign-in on one day; linquTime
/// records the day for whoever opens the dialog.
class EverydayDialog : public BaseDialog {
 public:
  /// Days in a week of the layout.
  static constexpr int kWeek = 7;
  /// Up to this day the reward is computed as it always was (the fifth power in single
  /// precision); from the next day on it is exact in 64 bits.
  static constexpr int64_t kLastFloatDay = 29;

  /// The seven day items, in day order (set in the template).
  std::vector<vm::Ref<EverydayItem>> itemAry;
  /// Today's reward.
  int64_t curReward = 0;
  /// Index of today's item in itemAry.
  int itemIndex = 0;

  /// Lays out the week of linquDay; the parameter is not read.
  void initParam(std::shared_ptr<ParamVo> vo) override;
  /// Hiding posts nothing.
  void disableParam(std::shared_ptr<ParamVo> vo) override;
  /// The sign-in button: pays today, counts the day, saves, announces, hides.
  void onQiandao();

  /// The reward of sign-in day `day` (1-based): 100 × day⁵, never wrapping (INT64_MAX when the
  /// exact value does not fit).
  static int64_t rewardFor(int64_t day);
  /// The first day of the week shown for `linquDay` collected days.
  static int64_t weekStart(int32_t linquDay);
};
