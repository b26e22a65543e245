#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1006: eight dice on a table: what do the faces lying on the table add up to? (36).
class GK1006 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1006() : KeypadLevel(row) {}
};
