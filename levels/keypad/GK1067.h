#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1067: the idiom of a guest let in; a draggable sheepskin hides the wolf (引狼入室).
class GK1067 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1067() : KeypadLevel(row) {}
};
