#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "leftovers/bb/BbIdList.h"
#include "leftovers/bb/BbPosVo.h"

/// A portrait node as it arrives from a board file: numbers in text form.
class SaveBbPosVo {
 public:
  /// The text that marks a starting node, exactly.
  static constexpr const char* kStart = "YES";

  int32_t id = 0;
  int32_t nameId = 0;
  std::optional<std::string> gudingName;
  std::optional<std::string> gudingImg;
  /// Decimal numbers written as text.
  std::string x;
  std::string y;
  BbIdList childIdAry = newBbIdList();
  BbIdList gxIdAry = newBbIdList();
  BbIdList huanIdAry = newBbIdList();
  int32_t type = 0;
  int32_t fqId = 0;
  /// "YES" marks a starting node; any other text, or none, does not.
  std::optional<std::string> isStart;

  /// The node record: numbers parsed, imgId 1 when there is a fixed picture, the three id
  /// lists shared with this record. Throws std::invalid_argument naming the field when x or
  /// y is not a decimal number.
  BbPosVo parse() const;

  /// A decimal number in text form ("12.5", "-3", "1e2"), read the same in every locale;
  /// throws std::invalid_argument naming `field` otherwise.
  static float parseNumber(const std::string& text, const char* field);
};
