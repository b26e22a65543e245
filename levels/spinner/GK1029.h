#pragma once
#include "levels/spinner/SpinnerLevel.h"

/// Level 1029: three cuts through a block of tofu make at most how many pieces? (8; the
/// picture then shows the eight pieces)
class GK1029 : public SpinnerLevel {
 public:
  /// The block, which turns into the cut pieces on a right submit.
  vm::Ref<vm::Image> img_pic;

  GK1029() : SpinnerLevel(SpinnerRow::digits(8)) {}

 protected:
  void showSolved() override;
};
