#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

/// The base record of the game file: settings, gold and level progress. Field order is the
/// key order of its JSON object.
class SaveBaseVo {
 public:
  // The GameManager fields of the same names.
  int32_t privacyAgree = 0;
  int32_t linquDay = 0;
  int32_t linquTime = 0;
  int32_t yinyue = 0;
  int32_t yinxiao = 0;
  int64_t gold = 0;
  int32_t ydIndex = 0;
  int32_t gkTime = 0;
  /// A float as decimal text.
  std::string gkBei;
  int32_t gkIndex = 0;
  int32_t gkNum = 0;
  int32_t curGk = 0;
  int32_t maxSuccGK = 0;

  /// The compact JSON object, keys in field order.
  nlohmann::ordered_json toJson() const;
  /// Reads a record; throws std::invalid_argument when it is not an object holding every key
  /// with a value of its type (an integer that fits, gkBei a text that reads as a float). A
  /// value outside the range the game handles (SaveField) is brought into it, and its key is
  /// added to `adjusted`.
  static SaveBaseVo fromJson(const nlohmann::json& j, std::vector<std::string>* adjusted = nullptr);

  /// Shortest decimal text that reads back as the same float ("1", "1.5").
  static std::string floatText(float v);
  /// Reads a whole text as a float; nullopt when it is not one.
  static std::optional<float> parseFloatText(const std::string& text);
};
