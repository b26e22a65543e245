/*
 * Keeps a separate click count for each bottle, shows the count as the bottle's frame, and solves
 * when one count reaches kShakes.
 */
#include "levels/drop/GK1056.h"

#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1056) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1056::img_cuo);
  t.field("pzi1", &GK1056::pzi1);
  t.field("pzi2", &GK1056::pzi2);
  t.field("btn_pzi1", &GK1056::btn_pzi1);
  t.field("btn_pzi2", &GK1056::btn_pzi2);
  t.method("startDragYun", &GK1056::startDragYun);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1056::endDragYun);
}

void GK1056::initData() {
  DragRules::hideMark(img_cuo.get());
  if (UIEffect* bottle = pzi1.get()) bottle->play(0);
  if (UIEffect* bottle = pzi2.get()) bottle->play(0);
  onClick(btn_pzi1.get(), [this] { shake(p1_count, pzi1.get()); });
  onClick(btn_pzi2.get(), [this] { shake(p2_count, pzi2.get()); });
}

void GK1056::shake(int& count, UIEffect* bottle) {
  // A bottle that has reached kShakes ignores further clicks, so its count never passes the last
  // frame, 2.
  if (count > kShakes - 1) return;
  ++count;
  if (bottle) bottle->play(count);
  // The first click gives count 1 and stops here; the second gives 2 and goes on to solve.
  if (count < kShakes) return;
  DragRules::showMark(img_cuo.get());
  postSuccess();
}
