/*
 * Writes the time record as JSON from the table's Time rows, each of which sets time32.
 */
#include "core/SaveTimeVo.h"

#include "core/SaveField.h"

nlohmann::ordered_json SaveTimeVo::toJson() const {
  nlohmann::ordered_json j;
  for (const SaveField& f : SaveField::of(SaveField::Record::Time)) j[f.key] = this->*f.time32;
  return j;
}
