#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

/// The time record: heartbeat and stamina.
class SaveTimeVo {
 public:
  /// Time stamp (seconds) of the heartbeat.
  int32_t heartTime = 0;
  /// Stamina points.
  int32_t tlNum = 0;
  /// Seconds counted toward the next point.
  int32_t tlTimeCount = 0;

  /// The compact JSON object, keys in field order.
  nlohmann::ordered_json toJson() const;
};
