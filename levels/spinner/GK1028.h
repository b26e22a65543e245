#pragma once
#include "levels/spinner/SpinnerLevel.h"

/// Level 1028: five birds on a branch, one is shot; how many are left on the branch? (0: the others
/// fly off)
class GK1028 : public SpinnerLevel {
 public:
  GK1028() : SpinnerLevel(SpinnerRow::digits(0)) {}
};
