#pragma once
#include "levels/ordered/OrderedLevel.h"

/// Level 1015: the seven number cards tapped from the smallest number to the largest.
class GK1015 : public OrderedLevel {
 public:
  GK1015() : OrderedLevel(1015) {}
};
