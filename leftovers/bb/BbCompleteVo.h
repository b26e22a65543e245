#pragma once
#include <cstdint>
#include <vector>

/// One relation to complete: its description text's id, the names and the node ids involved.
class BbCompleteVo {
 public:
  int32_t descId = 0;
  std::vector<int32_t> nameIdAry;
  std::vector<int32_t> idAry;

  /// A new record with the same description and copies of both lists.
  BbCompleteVo clone() const;
};
