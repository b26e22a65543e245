#pragma once
#include <string>

#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Math.h"
#include "velmora/Object.h"

namespace vm {
class Collider2D;
class Node;
}  // namespace vm

/// Level 1060: feed the puppy. The biscuit cannot be dragged; a tap on the scene lets it
/// drop (its body starts not simulated), and the puppy, moved sideways, must catch it in its
/// mouth. A biscuit that falls off the screen comes back, and so does the puppy.
class GK1060 : public LevelScript {
 public:
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;
  /// The biscuit, with a 2D body that is not simulated until the tap.
  vm::Ref<vm::Image> img_bing;
  /// The catcher (the puppy); its mouth carries the trigger that calls pengzhuang.
  vm::Ref<vm::Image> img_gou;

  /// The biscuit has not been caught yet.
  bool isStart = true;

  /// Where a lost biscuit and the puppy go back to (anchored).
  static constexpr vm::Vec2 kBingStart{3, 411};
  static constexpr vm::Vec2 kGouStart{-7, -286};

  void initData() override;
  void update() override;
  /// The puppy moves only sideways.
  void moveDragYun(vm::Node* tran);
  /// A tap on the scene drops the biscuit.
  void onClickView();
  /// The mouth's trigger: any entry is a catch.
  void pengzhuang(vm::Collider2D* collision, vm::Node* transform, std::string type);
};
