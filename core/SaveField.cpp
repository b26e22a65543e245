/*
 * Holds the table that ties each saved key to its member in the game state, its member in a
 * record, its range and its starting value. Two helpers build the plain int32 rows, while gold and
 * gkBei are filled in by hand because their types differ. Readers and writers of the records take
 * their rows through of(), and fit() applies a row's range to a value read.
 */
#include "core/SaveField.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/SaveBaseVo.h"
#include "core/SaveTimeVo.h"

namespace {

constexpr int64_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kI32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();

using R = SaveField::Record;
using O = SaveField::OutOfRange;

SaveField base32(const char* key, int32_t GameManager::*game, int32_t SaveBaseVo::*record,
                 int64_t min, int64_t max, O rule, double initial) {
  // The braces follow the member order of SaveField; pointers not assigned afterwards stay null,
  // which is how callers tell a row's type.
  SaveField f{key, R::Base, SaveField::Kind::Int32, min, max, rule, initial};
  f.game32 = game;
  f.base32 = record;
  return f;
}

SaveField time32(const char* key, int32_t GameManager::*game, int32_t SaveTimeVo::*record,
                 double initial) {
  // Time rows span the whole int32 range, so fit() leaves any int32 value unchanged.
  SaveField f{key, R::Time, SaveField::Kind::Int32, kI32Min, kI32Max, O::Clamp, initial};
  f.game32 = game;
  f.time32 = record;
  return f;
}

std::vector<SaveField> makeTable() {
  using GM = GameManager;
  using B = SaveBaseVo;
  using T = SaveTimeVo;
  // curGk may go one past this limit, to 10000, so it can still name the level after a maxSuccGK
  // of 9999.
  const int64_t level = SaveField::kLevelLimit;
  SaveField gold{"gold", R::Base, SaveField::Kind::Int64, 0, kI64Max, O::Clamp, 50};
  gold.game64 = &GM::gold;
  gold.base64 = &B::gold;
  // The 0, 0 range is a placeholder: SaveBaseVo::fromJson checks this text for being finite and
  // does not pass it to fit().
  SaveField gkBei{"gkBei", R::Base, SaveField::Kind::FloatText, 0, 0, O::Initial, 1};
  gkBei.gameFloat = &GM::gkBei;
  gkBei.baseText = &B::gkBei;
  // Switches read anything but their two values as "never set"; counters that only grow stop
  // short of overflowing; the fields the game merely carries keep whatever an int32 holds.
  return {
      base32("privacyAgree", &GM::privacyAgree, &B::privacyAgree, 0, 1, O::Initial, 0),
      base32("linquDay", &GM::linquDay, &B::linquDay, 0, 1000000, O::Clamp, 0),
      base32("linquTime", &GM::linquTime, &B::linquTime, kI32Min, kI32Max, O::Clamp, 0),
      base32("yinyue", &GM::yinyue, &B::yinyue, 0, 1, O::Initial, 1),
      base32("yinxiao", &GM::yinxiao, &B::yinxiao, 0, 1, O::Initial, 1),
      gold,
      base32("ydIndex", &GM::ydIndex, &B::ydIndex, kI32Min, kI32Max, O::Clamp, 0),
      base32("gkTime", &GM::gkTime, &B::gkTime, kI32Min, kI32Max, O::Clamp, 0),
      gkBei,
      base32("gkIndex", &GM::gkIndex, &B::gkIndex, kI32Min, kI32Max, O::Clamp, -1),
      base32("gkNum", &GM::gkNum, &B::gkNum, 0, 1000000000, O::Clamp, 0),
      base32("curGk", &GM::curGk, &B::curGk, 1, level + 1, O::Clamp, 1),
      base32("maxSuccGK", &GM::maxSuccGK, &B::maxSuccGK, 0, level, O::Clamp, 0),
      time32("heartTime", &GM::heartTime, &T::heartTime, 0),
      time32("tlNum", &GM::tlNum, &T::tlNum, 0),
      time32("tlTimeCount", &GM::tlTimeCount, &T::tlTimeCount, 0),
  };
}

}  // namespace

const std::vector<SaveField>& SaveField::all() {
  // Built on the first call and shared from then on, so the reference stays valid until the
  // program exits.
  static const std::vector<SaveField> table = makeTable();
  return table;
}

std::vector<SaveField> SaveField::of(Record record) {
  std::vector<SaveField> out;
  for (const SaveField& f : all())
    if (f.record == record) out.push_back(f);
  // The rows are copies in table order, and that order becomes the key order of the JSON.
  return out;
}

int64_t SaveField::fit(int64_t v, bool& changed) const {
  changed = v < min || v > max;
  if (!changed) return v;
  // With the table's rows, a yinyue of 7 becomes its initial 1, while under Clamp a linquDay of -3
  // becomes 0 and a curGk of 20000 becomes 10000.
  if (rule == OutOfRange::Initial) return static_cast<int64_t>(initial);
  return std::clamp(v, min, max);
}
