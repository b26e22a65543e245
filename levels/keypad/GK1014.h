#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1014: how many pieces (块) of chocolate? One bar or its sixteen squares (1 or 16).
class GK1014 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1014() : KeypadLevel(row) {}
};
