#pragma once
#include "levels/drop/DropLevel.h"
#include "velmora/Image.h"
#include "velmora/Object.h"

/// Level 1047: a maze for the mouse; nobody said it has to walk it, so carry it straight to
/// the exit on the right.
class GK1047 : public DropLevel {
 public:
  static constexpr float kExitX = 250;
  static constexpr float kExitBottom = -35;
  static constexpr float kExitTop = 46;

 protected:
  /// Solved when the dropped node's own anchored position is in the exit: x > kExitX and
  /// kExitBottom < y < kExitTop.
  bool dropped(vm::Node* tran) const override;
};
