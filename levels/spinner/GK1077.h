#pragma once
#include "levels/spinner/SpinnerLevel.h"
#include "levels/spinner/SpinnerTable.h"

/// Level 1077: leave no egg on the shelf without touching it (shake the phone: it falls and
/// breaks, then 0 is right). Its row is in SpinnerTable; this class adds the shake test.
class GK1077 : public SpinnerLevel {
 public:
  // img_pic: the shelf with the egg; it shows the broken egg once the phone is shaken.

  /// The accelerometer's y reading of the previous frame.
  float old_y = 0;
  /// A rise of y between two frames above this (in g) is a shake.
  float distance = 0.8f;
  /// The phone has been shaken.
  bool isHuang = false;

  GK1077() : SpinnerLevel(SpinnerTable::rowOf(1077)) {}
  /// The shake test, every frame.
  void update() override;

 protected:
  bool accepts() const override;
};
