#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "leftovers/bb/BbIdList.h"

/// One portrait node of a relationship-chart board.
class BbPosVo {
 public:
  int32_t id = 0;
  /// Id of the node's name.
  int32_t nameId = 0;
  /// 1 when the node has a fixed picture, else 0.
  int32_t imgId = 0;
  std::optional<std::string> gudingName;
  std::optional<std::string> gudingImg;
  float x = 0;
  float y = 0;
  BbIdList childIdAry = newBbIdList();
  /// Node kind.
  int32_t type = 0;
  /// Id of the node's group.
  int32_t fqId = 0;
  bool isStart = false;
  /// Related nodes.
  BbIdList gxIdAry = newBbIdList();
  /// Exchangeable nodes.
  BbIdList huanIdAry = newBbIdList();
  bool isComplete = false;
};
