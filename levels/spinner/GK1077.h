#pragma once
#include "levels/input/ShakeDetector.h"
#include "levels/spinner/SpinnerLevel.h"
#include "levels/spinner/SpinnerTable.h"

/// Level 1077: leave no egg on the shelf without touching it (shake the phone: it falls and
/// breaks, then 0 is right). Its row is in SpinnerTable; this class adds the shake test.
class GK1077 : public SpinnerLevel {
 public:
  // img_pic: the shelf with the egg; it shows the broken egg once the phone is shaken.

  /// The shake test the shake levels share (threshold 0.8 g).
  ShakeDetector shake;
  /// The phone has been shaken.
  bool isHuang = false;

  GK1077() : SpinnerLevel(SpinnerTable::rowOf(1077)) {}
  /// The shake test, every frame.
  void update() override;
  LevelMotion motionUse() const override { return LevelMotion::Shake; }

 protected:
  bool accepts() const override;
};
