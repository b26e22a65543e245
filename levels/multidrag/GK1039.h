#pragma once
#include <vector>

#include "levels/LevelScript.h"
#include "levels/input/DragRules.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

/// Level 1039: six toys lie about the room; each has its own place in the toy shelf, told by
/// what is painted in it (the duck's pond, the bear's honey, the car's road, ...). A toy dropped
/// near its place snaps in with a pop and stays; five put away are enough.
class GK1039 : public LevelScript {
 public:
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;
  /// The six pieces; the template places each at its home.
  std::vector<vm::Ref<vm::Image>> imgAry;

  void initData() override;
  /// The released piece snaps home within [-40, +40] on both axes.
  void endDragYun(vm::Node* tran);

  static constexpr DragRules::Box kSnapBox = DragRules::Box::around(40).closed();
  /// Where the pieces lie at the start (anchored), piece 0 to 5.
  static constexpr float kOldPos[12] = {-159, 189,  27,   5,   156,  184,
                                        114,  -152, -144, -22, -144, -162};
  /// Pieces placed that solve.
  static constexpr int kEnough = 5;
  /// A placed toy pops from this scale back to 1 over kLandSeconds.
  static constexpr float kLandScale = 1.3f;
  static constexpr float kLandSeconds = 0.35f;

 private:
  void land(vm::Node* toy);

  /// Home positions, taken from the template.
  std::vector<vm::Vec2> posAry;
  int sCount = 0;
};
