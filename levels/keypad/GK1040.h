#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1040: the safe code on a card under a draggable cup, lying upside down (999).
class GK1040 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1040() : KeypadLevel(row) {}
};
