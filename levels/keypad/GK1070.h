#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1070: the idiom of the shaking mountain; a draggable cloud hides its top (山崩地裂).
class GK1070 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1070() : KeypadLevel(row) {}
};
