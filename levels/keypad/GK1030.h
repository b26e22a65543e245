#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1030: how many legs? A draggable tablecloth hides the table legs and a cat (16).
class GK1030 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1030() : KeypadLevel(row) {}
};
