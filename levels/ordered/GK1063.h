#pragma once
#include "levels/ordered/OrderedLevel.h"

/// Level 1063: the three steps of putting an elephant into the fridge.
class GK1063 : public OrderedLevel {
 public:
  GK1063() : OrderedLevel(1063) {}
};
