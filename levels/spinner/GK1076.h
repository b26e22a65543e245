#pragma once
#include "levels/spinner/SpinnerLevel.h"

/// Level 1076: how long is the pencil lying on a ruler that does not start at its tip? (4 cm;
/// the ruler can be dragged under it)
class GK1076 : public SpinnerLevel {
 public:
  GK1076() : SpinnerLevel(SpinnerRow::digits(4)) {}
};
