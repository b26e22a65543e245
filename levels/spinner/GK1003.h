#pragma once
#include "levels/spinner/SpinnerLevel.h"

/// Level 1003: the word "red" written in black ink; what colour is it? (black, the second of
/// the two values)
class GK1003 : public SpinnerLevel {
 public:
  GK1003() : SpinnerLevel({{"红", "黑"}, 1}) {}
};
