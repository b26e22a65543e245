#pragma once
#include <string>
#include <vector>

#include "levels/LevelScript.h"
#include "ui/AudioButton.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

namespace vm {
class Collider2D;
class Node;
}  // namespace vm

/// Level 1055: stick, tiger, chicken and bug (the old finger game): the stick beats the tiger,
/// the tiger eats the chicken, the chicken eats the bug, the bug gnaws the stick. Drop one on
/// another and the loser is gone; only the tiger may be left, so the order matters. The
/// reset button brings all four back.
class GK1055 : public LevelScript {
 public:
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;
  /// Brings every piece back to its place.
  vm::Ref<AudioButton> btn_reset;
  /// The four pieces, named "bangzi", "hu", "ji" and "chongzi", in that order; the one at
  /// position 1 must be the survivor.
  std::vector<vm::Ref<vm::Node>> animAry;

  /// Start places of the pieces (anchored x, y, 0).
  std::vector<vm::Vec3> animPosAry;
  /// A piece is held: contacts wait for the release.
  bool isDrag = false;

  void initData() override;
  void startDragYun(vm::Node* tran);
  void endDragYun(vm::Node* tran);
  /// A piece's trigger: while nothing is held, a "stay" of two pieces knocks out the loser.
  void pengzhuang(vm::Collider2D* collision, vm::Node* node, std::string phase);

  /// Which of the pair loses: -1 none, 0 the other piece, 1 the trigger's own piece.
  static int loser(const std::string& other, const std::string& own);

 private:
  void reset();
};
