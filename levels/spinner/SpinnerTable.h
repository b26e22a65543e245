#pragma once
#include <vector>

#include "levels/spinner/SpinnerLevel.h"

/// The spinner levels, one row each. Every row is registered as its level's script type
/// "GK<id>" (a SpinnerLevel holding a copy of the row) unless a class of its own adds to it.
class SpinnerTable {
 public:
  /// Every spinner level, by ascending id.
  static const std::vector<SpinnerRow>& rows();
  /// The row of level `id`, or null.
  static const SpinnerRow* find(int id);
  /// A copy of the row of level `id` (asserted to exist; a one-value row otherwise).
  static SpinnerRow rowOf(int id);
};
