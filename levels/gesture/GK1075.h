#pragma once
#include "levels/gesture/SwipeLevel.h"

/// Level 1075: who won the race? The story goes on over the page: flick it to the left like a
/// book's page and the ending shows.
class GK1075 : public SwipeLevel {
 public:
  /// The level's swipe row.
  static const SwipeRow row;

  GK1075() : SwipeLevel(row) {}
};
