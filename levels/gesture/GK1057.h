#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Node.h"
#include "velmora/Object.h"

/// Level 1057: make the square a diamond without cutting or drawing: dragging it up or down
/// turns it (one degree per pixel), and a release near a diagonal solves.
class GK1057 : public LevelScript {
 public:
  /// The tick.
  vm::Ref<vm::Image> img_cuo;
  /// The square that turns.
  vm::Ref<vm::Node> tran_jia;

  void initData() override;
  /// The turn follows the finger from here on.
  void startDragYun(vm::Node* tran);
  /// Bound to the drag's moves; the turn is applied per frame instead.
  void ignoreMove(vm::Node*) {}
  /// Judges the angle the square was left at.
  void endDragYun(vm::Node* tran);
  void update() override;

  /// True when `degrees` (the rotation as the engine reports it, 0 up to 360) lies strictly
  /// within 5 degrees of a diagonal.
  static bool isDiagonal(float degrees);
  /// A rotation in degrees brought into 0 up to 360.
  static float normalised(float degrees);

 private:
  bool isDrag = false;
  float angle = 0;
  vm::Vec3 startVec;
};
