#pragma once
#include <vector>

#include "levels/ordered/OrderedLevel.h"

/// The ordered multi-tap levels, one row each. Every row is registered as its level's script
/// type "GK<id>" (an OrderedLevel holding a copy of the row).
class OrderedTable {
 public:
  /// Every ordered level, by ascending id.
  static const std::vector<OrderedRow>& rows();
  /// The row of level `id`, or null.
  static const OrderedRow* find(int id);
};
