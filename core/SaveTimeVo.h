#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

/// The time record: heartbeat and stamina.
class SaveTimeVo {
 public:
  int32_t heartTime = 0;
  int32_t tlNum = 0;
  int32_t tlTimeCount = 0;

  nlohmann::ordered_json toJson() const;
};
