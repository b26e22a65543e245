#pragma once
#include "levels/spinner/SpinnerLevel.h"

/// Level 1077: leave no egg on the shelf without touching it (shake the phone: it falls and
/// breaks, then 0 is right).
class GK1077 : public SpinnerLevel {
 public:
  /// The shelf with the egg; it shows the broken egg once the phone is shaken.
  vm::Ref<vm::Image> img_pic;

  /// The accelerometer's y reading of the previous frame.
  float old_y = 0;
  /// A rise of y between two frames above this (in g) is a shake.
  float distance = 0.8f;
  /// The phone has been shaken.
  bool isHuang = false;

  GK1077() : SpinnerLevel(SpinnerRow::digits(0)) {}
  /// The shake test, every frame.
  void update() override;

 protected:
  bool accepts() const override;
};
