#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1053: how many months of the year have 28 days? (12).
class GK1053 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1053() : KeypadLevel(row) {}
};
