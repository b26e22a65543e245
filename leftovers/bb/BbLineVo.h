#pragma once
#include "leftovers/bb/BbIdList.h"

/// One line of a relationship-chart board, joining the nodes of idAry.
class BbLineVo {
 public:
  float x = 0;
  float y = 0;
  /// Degrees.
  float rotate = 0;
  /// The line's length factor.
  float scalex = 0;
  BbIdList idAry = newBbIdList();
};
