#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class GameManager;
class SaveBaseVo;
class SaveTimeVo;

/// One saved field of the game state: its key in the save record, where it lives in
/// GameManager and in the record, and the range the game can handle. The game state, the save
/// records, the dump and the tests all walk this one table, so a field is added in one place.
class SaveField {
 public:
  /// Which record carries the field.
  enum class Record { Base, Time };
  /// The field's type in GameManager (gkBei is a float saved as its decimal text).
  enum class Kind { Int32, Int64, FloatText };
  /// What reading does with a value outside [min, max].
  enum class OutOfRange { Clamp, Initial };

  const char* key;
  Record record;
  Kind kind;
  int64_t min;
  int64_t max;
  OutOfRange rule;
  /// The value a fresh game starts with (also the fallback of OutOfRange::Initial).
  double initial;
  // Exactly the pair of the field's kind is set.
  int32_t GameManager::*game32 = nullptr;
  int64_t GameManager::*game64 = nullptr;
  float GameManager::*gameFloat = nullptr;
  int32_t SaveBaseVo::*base32 = nullptr;
  int64_t SaveBaseVo::*base64 = nullptr;
  std::string SaveBaseVo::*baseText = nullptr;
  int32_t SaveTimeVo::*time32 = nullptr;

  /// The base record's fields in key order, then the time record's.
  static const std::vector<SaveField>& all();
  /// The fields of one record, in key order.
  static std::vector<SaveField> of(Record record);

  /// Highest level number a save may name: far past any catalogue, low enough that the grid's
  /// and the level screen's arithmetic on it cannot overflow.
  static constexpr int64_t kLevelLimit = 9999;

  /// `v` brought into range by the field's rule; `changed` tells whether it had to be.
  int64_t fit(int64_t v, bool& changed) const;
};
