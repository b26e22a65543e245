#pragma once
#include <memory>

#include "home/GoldRewardDialog.h"

/// The gold-get dialog: offers the amount and text its opener passes (paramLong, paramStr).
/// It listens for its payout only while shown.
class GoldgetDialog : public GoldRewardDialog {
 public:
  /// Takes the offer from the parameters and starts listening.
  void initParam(std::shared_ptr<ParamVo> vo) override;
  /// The dialog base's hide (posts "Dialog_close"), then stops listening.
  void disableParam(std::shared_ptr<ParamVo> vo) override;
  const char* rewardName() const override;
};
