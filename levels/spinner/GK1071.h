#pragma once
#include "levels/spinner/SpinnerLevel.h"

/// Level 1071: a snail climbs a 6 m well, 3 m up by day and 2 m back by night; on which day is it
/// out? (4)
class GK1071 : public SpinnerLevel {
 public:
  GK1071() : SpinnerLevel(SpinnerRow::digits(4)) {}
};
