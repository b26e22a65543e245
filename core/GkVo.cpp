/*
 * Converts one level entry between JSON and GkVo; the two helpers look up a key and throw
 * std::invalid_argument with its name when it is missing or its text is not a string.
 */
#include "core/GkVo.h"

#include <limits>
#include <stdexcept>

namespace {

const nlohmann::json& member(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) throw std::invalid_argument(std::string("key \"") + key + "\" missing");
  return *it;
}

std::string text(const nlohmann::json& j, const char* key) {
  const auto& v = member(j, key);
  if (!v.is_string())
    throw std::invalid_argument(std::string("key \"") + key + "\" is not a string");
  return v.get<std::string>();
}

}  // namespace

GkVo GkVo::fromJson(const nlohmann::json& j) {
  // Without this check an array would be reported as lacking "id", since find on a non-object
  // returns end().
  if (!j.is_object()) throw std::invalid_argument("entry is not a JSON object");
  GkVo vo;
  const auto& id = member(j, "id");
  if (!id.is_number_integer() || id.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
      id.get<int64_t>() > std::numeric_limits<int32_t>::max())
    throw std::invalid_argument("key \"id\" is not a 32-bit integer");
  vo.id = id.get<int32_t>();
  vo.title = text(j, "title");
  vo.cont = text(j, "cont");
  vo.gcont = text(j, "gcont");
  return vo;
}

nlohmann::ordered_json GkVo::toJson() const {
  // ordered_json keeps the keys in the order written here, where plain json would sort them.
  return {{"id", id}, {"title", title}, {"cont", cont}, {"gcont", gcont}};
}
