#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1068: the idiom of the man who calls the animal a horse; a draggable branch hides its
/// antlers (指鹿为马).
class GK1068 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1068() : KeypadLevel(row) {}
};
