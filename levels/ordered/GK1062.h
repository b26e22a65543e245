#pragma once
#include "levels/ordered/OrderedLevel.h"

/// Level 1062: how a frog grows up, tapped from the eggs to the frog.
class GK1062 : public OrderedLevel {
 public:
  GK1062() : OrderedLevel(1062) {}
};
