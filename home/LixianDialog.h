#pragma once
#include <memory>
#include <string>

#include "home/GoldRewardDialog.h"

/// The offline-income dialog: offers what the pets earned while the game was closed (nothing
/// computes an amount, so it is always 0). It listens for its payout from its first frame for
/// as long as it exists, shown or hidden, and each doubled payout raises gkNum.
class LixianDialog : public GoldRewardDialog {
 public:
  /// The dialog base's first frame, then the payout subscription for good.
  void start() override;
  /// Offers 0 gold; the parameter is not read.
  void initParam(std::shared_ptr<ParamVo> vo) override;
  const char* rewardName() const override;

  /// The offer text for `amount`.
  static std::string infoText(int64_t amount);

 protected:
  void onPaidDouble() override;
};
