#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1016: how many chicks? Some hide under the hen, who can be dragged aside (12).
class GK1016 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1016() : KeypadLevel(row) {}
};
