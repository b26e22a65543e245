#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1066: the idiom of a shiver on a hot day; a draggable bush hides the tiger (不寒而栗).
class GK1066 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1066() : KeypadLevel(row) {}
};
