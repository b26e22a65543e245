#pragma once
#include <cstdint>
#include <vector>

/// One round of a relationship-chart board: its number and the node ids it uses.
class BbSmallGuanVo {
 public:
  int32_t index = 0;
  std::vector<int32_t> idAry;

  /// A new record with the same number and a copy of the ids.
  BbSmallGuanVo clone() const;
};
