/*
 * Counts down while no release has interrupted it, then changes the light, shows the mark and
 * solves.
 */
#include "levels/gesture/GK1078.h"

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1078) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1078::img_cuo);
  t.field("img_pic", &GK1078::img_pic);
  t.method("startDragYun", &GK1078::startDragYun);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1078::endDragYun);
}

void GK1078::initData() { DragRules::hideMark(img_cuo.get()); }

void GK1078::startDragYun() {
  isDown = true;
  // A new press discards what was left of the earlier wait, so partial waits never add up.
  time = kWaitSeconds;
}

void GK1078::endDragYun() { isDown = false; }

void GK1078::update() {
  if (!isStart || !isDown) return;
  time -= vm::Time::deltaTime();
  if (time > 0) return;
  // Without this, time would stay at or below zero and success would be posted every frame.
  isStart = false;
  LevelTool::setSprite(img_pic.get(), picturePath("deng"));
  DragRules::showMark(img_cuo.get());
  postSuccess();
}
