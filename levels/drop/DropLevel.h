#pragma once
#include "levels/LevelScript.h"
#include "velmora/Image.h"
#include "velmora/Object.h"
#include "velmora/TypeRegistry.h"

namespace vm {
class Node;
}

/// The shape the drop levels with a shown mark share: img_cuo hidden at the start, pieces that
/// follow the finger, and a release that solves when dropped() holds: the mark shows, then
/// the level's own success (onSolved), then "tan_guo". A level adds its fields and the test.
class DropLevel : public LevelScript {
 public:
  /// The shown mark.
  vm::Ref<vm::Image> img_cuo;

  void initData() override;
  /// A drag step: `tran` follows the finger, then the level hears of the move.
  void moveDragYun(vm::Node* tran);
  /// The release: solves when `tran` was dropped where the level wants it.
  void endDragYun(vm::Node* tran);

  /// Registers the shared fields and the bound calls (startDragYun does nothing, moveDragYun
  /// follows the finger, endDragYun tests the drop) on a level class.
  template <class T>
  static void describe(vm::TypeBuilder<T>& t) {
    t.base("LevelScript");
    t.field("img_cuo", &DropLevel::img_cuo);
    t.method("startDragYun", &LevelScript::ignoreDrag);
    t.method("moveDragYun", &DropLevel::moveDragYun);
    t.method("endDragYun", &DropLevel::endDragYun);
  }

 protected:
  /// Whether the released node `tran` (null when the binding passes none) lies where the
  /// puzzle is solved.
  virtual bool dropped(vm::Node* tran) const = 0;
  /// The level's own success state, after the mark and before "tan_guo".
  virtual void onSolved() {}
  /// After each drag step of `tran`.
  virtual void onMoved(vm::Node* /*tran*/) {}
};
