#pragma once
#include <vector>

#include "levels/spinner/SpinnerLevel.h"

/// Level 1005: count the chicks, some of them hidden under things the player drags aside (9).
class GK1005 : public SpinnerLevel {
 public:
  /// The covers, pictures made as buttons; they only move under the finger (the template binds
  /// their drags to moveDragYun) and have no click handler.
  std::vector<vm::Ref<AudioButton>> btnAry;

  GK1005() : SpinnerLevel({{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 8}) {}
  void initData() override;
};
