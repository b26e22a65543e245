#pragma once
#include "levels/keypad/KeypadLevel.h"

/// Level 1069: the idiom of the insect that stands up to the cart; a draggable leaf hides it
/// (螳臂挡车).
class GK1069 : public KeypadLevel {
 public:
  /// The level's keypad row.
  static const KeypadRow row;

  GK1069() : KeypadLevel(row) {}
};
