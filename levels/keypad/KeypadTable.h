#pragma once
#include <vector>

#include "levels/keypad/KeypadLevel.h"

/// The keypad levels, one row each. Every row is registered as its level's script type
/// "GK<id>" (a KeypadLevel holding a copy of the row), so adding a keypad level is a row here,
/// a template, a solver and a test row.
class KeypadTable {
 public:
  /// Every keypad level, by ascending id.
  static const std::vector<KeypadRow>& rows();
  /// The row of level `id`, or null.
  static const KeypadRow* find(int id);
};
