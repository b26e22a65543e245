#pragma once
#include "levels/spinner/SpinnerLevel.h"

/// Level 1035: three brothers who each have one sister; how many children? (4: they share her)
class GK1035 : public SpinnerLevel {
 public:
  GK1035() : SpinnerLevel(SpinnerRow::digits(4)) {}
};
