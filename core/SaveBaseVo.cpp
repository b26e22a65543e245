#include "core/SaveBaseVo.h"

#include <charconv>
#include <limits>
#include <stdexcept>

namespace {

template <class T>
T integer(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) throw std::invalid_argument(std::string("base record lacks \"") + key + "\"");
  bool fits = false;
  if (it->is_number_unsigned())
    fits = it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
  else if (it->is_number_integer())
    fits = it->get<int64_t>() >= std::numeric_limits<T>::min() &&
           it->get<int64_t>() <= std::numeric_limits<T>::max();
  if (!fits)
    throw std::invalid_argument(std::string("base record \"") + key +
                                "\" is not an integer in range");
  return static_cast<T>(it->get<int64_t>());
}

}  // namespace

nlohmann::ordered_json SaveBaseVo::toJson() const {
  nlohmann::ordered_json j;
  j["privacyAgree"] = privacyAgree;
  j["linquDay"] = linquDay;
  j["linquTime"] = linquTime;
  j["yinyue"] = yinyue;
  j["yinxiao"] = yinxiao;
  j["gold"] = gold;
  j["ydIndex"] = ydIndex;
  j["gkTime"] = gkTime;
  j["gkBei"] = gkBei;
  j["gkIndex"] = gkIndex;
  j["gkNum"] = gkNum;
  j["curGk"] = curGk;
  j["maxSuccGK"] = maxSuccGK;
  return j;
}

SaveBaseVo SaveBaseVo::fromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw std::invalid_argument("base record is not a JSON object");
  SaveBaseVo vo;
  vo.privacyAgree = integer<int32_t>(j, "privacyAgree");
  vo.linquDay = integer<int32_t>(j, "linquDay");
  vo.linquTime = integer<int32_t>(j, "linquTime");
  vo.yinyue = integer<int32_t>(j, "yinyue");
  vo.yinxiao = integer<int32_t>(j, "yinxiao");
  vo.gold = integer<int64_t>(j, "gold");
  vo.ydIndex = integer<int32_t>(j, "ydIndex");
  vo.gkTime = integer<int32_t>(j, "gkTime");
  auto bei = j.find("gkBei");
  if (bei == j.end() || !bei->is_string() || !parseFloatText(bei->get<std::string>()))
    throw std::invalid_argument("base record \"gkBei\" is not a float text");
  vo.gkBei = bei->get<std::string>();
  vo.gkIndex = integer<int32_t>(j, "gkIndex");
  vo.gkNum = integer<int32_t>(j, "gkNum");
  vo.curGk = integer<int32_t>(j, "curGk");
  vo.maxSuccGK = integer<int32_t>(j, "maxSuccGK");
  return vo;
}

std::string SaveBaseVo::floatText(float v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::optional<float> SaveBaseVo::parseFloatText(const std::string& text) {
  float v = 0;
  const char* last = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), last, v);
  if (text.empty() || ec != std::errc() || p != last) return std::nullopt;
  return v;
}
