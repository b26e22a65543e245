#pragma once
#include "levels/ordered/OrderedLevel.h"

/// Level 1080: the four steps of putting a giraffe into the fridge (the elephant is still inside).
class GK1080 : public OrderedLevel {
 public:
  GK1080() : OrderedLevel(1080) {}
};
