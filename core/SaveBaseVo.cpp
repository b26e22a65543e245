/*
 * Turns the base save record into a JSON object and back by walking the SaveField table, so
 * neither direction names a field itself. Reading is strict about shape but lenient about values:
 * a missing key or a wrong type throws, while a value of the right type that the game cannot use
 * is replaced and its key reported.
 */
#include "core/SaveBaseVo.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/SaveField.h"
#include "velmora/NumberText.h"

namespace {

// The integer at `key`, as long as it fits the field's type; the field's range comes after.
int64_t integer(const nlohmann::json& j, const SaveField& f) {
  auto it = j.find(f.key);
  if (it == j.end())
    throw std::invalid_argument(std::string("base record lacks \"") + f.key + "\"");
  int64_t lo = f.kind == SaveField::Kind::Int64 ? std::numeric_limits<int64_t>::min()
                                                : std::numeric_limits<int32_t>::min();
  int64_t hi = f.kind == SaveField::Kind::Int64 ? std::numeric_limits<int64_t>::max()
                                                : std::numeric_limits<int32_t>::max();
  bool fits = false;
  // Unsigned numbers also count as integers, so they are tested first and compared as uint64_t:
  // 18446744073709551615 read as int64_t would be -1 and pass the check below.
  if (it->is_number_unsigned())
    fits = it->get<uint64_t>() <= static_cast<uint64_t>(hi);
  else if (it->is_number_integer())
    fits = it->get<int64_t>() >= lo && it->get<int64_t>() <= hi;
  if (!fits)
    throw std::invalid_argument(std::string("base record \"") + f.key +
                                "\" is not an integer in range");
  return it->get<int64_t>();
}

}  // namespace

nlohmann::ordered_json SaveBaseVo::toJson() const {
  nlohmann::ordered_json j;
  for (const SaveField& f : SaveField::of(SaveField::Record::Base)) {
    // ordered_json keeps insertion order, so the table's order becomes the key order of the
    // record.
    if (f.base32) j[f.key] = this->*f.base32;
    if (f.base64) j[f.key] = this->*f.base64;
    if (f.baseText) j[f.key] = this->*f.baseText;
  }
  return j;
}

SaveBaseVo SaveBaseVo::fromJson(const nlohmann::json& j, std::vector<std::string>* adjusted) {
  if (!j.is_object()) throw std::invalid_argument("base record is not a JSON object");
  SaveBaseVo vo;
  for (const SaveField& f : SaveField::of(SaveField::Record::Base)) {
    bool changed = false;
    if (f.baseText) {
      auto it = j.find(f.key);
      if (it == j.end() || !it->is_string() || !parseFloatText(it->get<std::string>()))
        throw std::invalid_argument(std::string("base record \"") + f.key +
                                    "\" is not a float text");
      std::string text = it->get<std::string>();
      // "nan" and "inf" read as floats, yet no arithmetic on them means anything.
      changed = !std::isfinite(*parseFloatText(text));
      // A finite text is kept as written, not reformatted.
      vo.*f.baseText = changed ? floatText(static_cast<float>(f.initial)) : text;
    } else {
      int64_t v = f.fit(integer(j, f), changed);
      if (f.base32) vo.*f.base32 = static_cast<int32_t>(v);
      if (f.base64) vo.*f.base64 = v;
    }
    // Keys are added during the walk, so a throw on a later field leaves the earlier ones in the
    // list.
    if (changed && adjusted) adjusted->push_back(f.key);
  }
  return vo;
}

std::string SaveBaseVo::floatText(float v) { return vm::NumberText::shortest(v); }

std::optional<float> SaveBaseVo::parseFloatText(const std::string& text) {
  return vm::NumberText::parseFloat(text);
}
