/*
 * A shake swaps the still swing for the swinging one and shows the mark at once, but success is
 * posted only when the pigeon's one-second flight to anchored y 1000 completes.
 */
#include "levels/shake/GK1033.h"

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1033) {
  t.base("LevelScript");
  t.field("img_gz", &GK1033::img_gz);
  t.field("img_cuo", &GK1033::img_cuo);
  t.field("img_qs1", &GK1033::img_qs1);
  t.field("img_qs2", &GK1033::img_qs2);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &LevelScript::ignoreDrag);
}

void GK1033::initData() {
  hideMark(img_cuo.get());
  if (vm::Image* swinging = img_qs2.get()) swinging->node()->setActive(false);
}

void GK1033::onShake() {
  if (vm::Image* still = img_qs1.get()) still->node()->setActive(false);
  if (vm::Image* swinging = img_qs2.get()) swinging->node()->setActive(true);
  // Once the mark is visible waitsForShake() returns false, so the level stops waiting for a shake
  // while the pigeon is still in flight.
  LevelTool::showMark(img_cuo.get());
  vm::Image* pigeon = img_gz.get();
  if (!pigeon) return;
  // The tween ends with the level copy, so a level left mid-flight never posts.
  vm::Tweens::moveAnchoredY(pigeon->node(), kFlyToY, kFlySeconds).onComplete(whileAlive([this] {
    postSuccess();
  }));
}
