#pragma once
#include "levels/gesture/SwipeLevel.h"

/// Level 1027: where has the kite gone? Its string runs off the right edge of the picture:
/// flick the picture to the left and tap the kite on the second page.
class GK1027 : public SwipeLevel {
 public:
  /// The level's swipe row.
  static const SwipeRow row;

  GK1027() : SwipeLevel(row) {}
};
