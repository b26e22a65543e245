/*
 * Runs a short chain: a click swaps one picture for another and starts a linear walk, and the end
 * of that walk shows the mark and reports success. Without the walking figure the swap still
 * happens but no success follows.
 */
#include "levels/tap/GK1012.h"

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1012) {
  t.base("LevelScript");
  t.field("btn_shu", &GK1012::btn_shu);
  t.field("img_shu2", &GK1012::img_shu2);
  t.field("img_hai", &GK1012::img_hai);
}

void GK1012::initData() {
  AudioButton* shu = btn_shu.get();
  if (shu) shu->setIsPlay(false);
  if (vm::Image* shu2 = img_shu2.get()) {
    shu2->node()->setActive(false);
    if (vm::Node* mark = LevelTool::childMark(shu2->node())) mark->setActive(false);
  }
  onClick(shu, [this] {
    if (AudioButton* tree = btn_shu.get()) tree->node()->setActive(false);
    vm::Image* shu2 = img_shu2.get();
    if (shu2) shu2->node()->setActive(true);
    vm::Image* hai = img_hai.get();
    if (!hai) return;
    // The figure's tween ends with the level copy, so a destroyed level never posts.
    vm::Tweens::moveAnchoredX(hai->node(), kTargetX, kWalkSeconds)
        .ease(vm::Ease::Linear)
        .onComplete(whileAlive([this] {
          // Looked up again instead of captured from the click, because the walk takes a second
          // and the picture may be gone by then.
          vm::Image* arrived = img_shu2.get();
          if (vm::Node* mark = arrived ? LevelTool::childMark(arrived->node()) : nullptr)
            mark->setActive(true);
          postSuccess();
        }));
  });
}
