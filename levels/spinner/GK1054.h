#pragma once
#include "levels/spinner/SpinnerLevel.h"

/// Level 1054: three apples and you take two; how many do you have? (2: the ones you took)
class GK1054 : public SpinnerLevel {
 public:
  GK1054() : SpinnerLevel(SpinnerRow::digits(2)) {}
};
