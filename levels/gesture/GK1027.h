#pragma once
#include "levels/gesture/SwipeLevel.h"

/// Level 1027: where is the cat? Only its tail pokes in at the right edge: flick the picture to
/// the left and tap the cat by the plant.
class GK1027 : public SwipeLevel {
 public:
  /// The level's swipe row.
  static const SwipeRow row;

  GK1027() : SwipeLevel(row) {}
};
