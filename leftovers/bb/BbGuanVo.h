#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "leftovers/bb/BbCompleteVo.h"
#include "leftovers/bb/BbSmallGuanVo.h"
#include "leftovers/bb/SaveBbPosVo.h"
#include "leftovers/bb/SaveLineVo.h"

/// One relationship-chart board: its rounds, the relations to complete, and its nodes and
/// lines as read from the board file.
class BbGuanVo {
 public:
  int32_t id = 0;
  /// The rounds; null until assigned.
  std::shared_ptr<std::vector<BbSmallGuanVo>> bbSmallGuanVoAry;
  /// The relations to complete; null until assigned.
  std::shared_ptr<std::vector<BbCompleteVo>> bbCompleteVoAry;
  std::vector<SaveBbPosVo> bbPosVoAry;
  std::vector<SaveLineVo> bbLineVoAry;
};
