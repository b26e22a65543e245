#pragma once
#include "velmora/Component.h"

/// A ring that fills clockwise: the fill of the radial Image on its own node.
class RingProgress : public vm::Component {
 public:
  /// Sets the fill fraction, 0 to 1.
  void setProgress(float val);
};
