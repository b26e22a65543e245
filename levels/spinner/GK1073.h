#pragma once
#include "levels/spinner/SpinnerLevel.h"

/// Level 1073: how many cuts make eight pieces of a log? (7)
class GK1073 : public SpinnerLevel {
 public:
  GK1073() : SpinnerLevel(SpinnerRow::digits(7)) {}
};
