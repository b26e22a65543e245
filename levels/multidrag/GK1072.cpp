/*
 * Decides on release whether the bowl lies on the mat. A miss puts the bowl and the upset pictures
 * back, so the player can try again; a hit shows the calm pictures, sends the kittens running and
 * locks the dragging through isDrag. The success follows when the run ends, not at the drop.
 */
#include "levels/multidrag/GK1072.h"

#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1072) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1072::img_cuo);
  t.field("img_mm", &GK1072::img_mm);
  t.field("img_bb", &GK1072::img_bb);
  t.field("img_mm2", &GK1072::img_mm2);
  t.field("img_bb2", &GK1072::img_bb2);
  t.field("img_c1", &GK1072::img_c1);
  t.field("img_c2", &GK1072::img_c2);
  t.field("img_c3", &GK1072::img_c3);
  t.field("img_fa", &GK1072::img_fa);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &GK1072::moveDragYun);
  t.method("endDragYun", &GK1072::endDragYun);
}

void GK1072::initData() {
  DragRules::hideMark(img_cuo.get());
  if (vm::Image* mother = img_mm.get()) DragRules::setVisible(mother->node(), false);
  if (vm::Image* baby = img_bb2.get()) DragRules::setVisible(baby->node(), false);
  if (vm::Image* bowl = img_fa.get()) bowl->node()->setAnchoredPosition(kTable);
}

void GK1072::moveDragYun(vm::Node* tran) {
  if (!isDrag) DragRules::follow(tran);
}

void GK1072::endDragYun(vm::Node* tran) {
  if (isDrag || !tran) return;
  vm::Vec2 p = DragRules::anchored(tran);
  vm::Image* bowl = img_fa.get();
  // A drop at (100, -100) is 80 and 94 from the centre, under 120 on both axes, and counts; at x
  // 300 the distance is exactly 120 and it doesn't.
  if (!DragRules::within(p, kMatCentre, kMatBox)) {
    if (bowl) bowl->node()->setAnchoredPosition(kTable);
    setAtEase(false);
    return;
  }
  if (bowl) bowl->node()->setAnchoredPosition(kMat);
  setAtEase(true);
  vm::Image* kittens[] = {img_c1.get(), img_c2.get(), img_c3.get()};
  for (int i = 0; i < 3; ++i) {
    if (!kittens[i]) continue;
    // All three runs take the same 1.5 s, so one completion callback is enough and the success is
    // posted once.
    vm::Tween run = vm::Tweens::moveLocal(kittens[i]->node(), kKittensTo[i], kRunSeconds);
    // The last kitten to arrive settles it.
    if (i == 2)
      run.onComplete(whileAlive([this] {
        DragRules::showMark(img_cuo.get());
        postSuccess();
      }));
  }
  // Set at the drop rather than on arrival, so that the bowl can't be moved or dropped again
  // during the run.
  isDrag = true;
}

// The two pairs are switched in opposite directions, so the calm and upset pictures of one figure
// don't show together.
void GK1072::setAtEase(bool atEase) {
  for (vm::Image* calm : {img_mm.get(), img_bb2.get()})
    if (calm) DragRules::setVisible(calm->node(), atEase);
  for (vm::Image* upset : {img_mm2.get(), img_bb.get()})
    if (upset) DragRules::setVisible(upset->node(), !atEase);
}
