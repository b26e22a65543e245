#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1017: a right angle under a tenfold magnifying glass, which can be dragged over it (90).
class GK1017 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1017() : KeypadLevel(row) {}
};
