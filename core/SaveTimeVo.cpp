#include "core/SaveTimeVo.h"

nlohmann::ordered_json SaveTimeVo::toJson() const {
  nlohmann::ordered_json j;
  j["heartTime"] = heartTime;
  j["tlNum"] = tlNum;
  j["tlTimeCount"] = tlTimeCount;
  return j;
}
