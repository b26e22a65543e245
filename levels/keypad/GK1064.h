#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1064: set the 24-hour clock to the wall clock; a draggable curtain shows day or night
/// (1515).
class GK1064 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1064() : KeypadLevel(row) {}
};
