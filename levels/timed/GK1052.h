#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

/// Level 1052: a chick runs back and forth across the yard; put one finger on it (or in its
/// way) and the net catches it. Two fingers at once never catch it.
class GK1052 : public LevelScript {
 public:
  /// Shown when the chick is caught.
  vm::Ref<vm::Image> img_cuo;
  /// The running chick (a node with an image).
  vm::Ref<vm::Node> tran_role;
  /// The caught chick.
  vm::Ref<vm::Node> tran_role2;
  /// The net that follows the finger; it shares the parent of tran_role.
  vm::Ref<vm::Node> pos;

  /// The chick can still be caught.
  bool isStart = true;

  void initData() override;
  void update() override;

  /// How far one leg of the run goes (anchored x) and how long it takes.
  static constexpr float kLeg = 900;
  static constexpr float kLegSeconds = 3;
  /// The net catches the chick when it is less than this far off in both axes.
  static constexpr float kReach = 140;

 private:
  void walk(float distance, float seconds);
};
