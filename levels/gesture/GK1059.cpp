/*
 * Launches the rocket once a press has lasted for the whole countdown. The drag callbacks only set
 * time and isDown; update does the counting and calls launch. Clearing isStart there makes the
 * launch happen once, and success waits for the end of w3's flight.
 */
#include "levels/gesture/GK1059.h"

#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/Time.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1059) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1059::img_cuo);
  t.field("w1", &GK1059::w1);
  t.field("w2", &GK1059::w2);
  t.field("w3", &GK1059::w3);
  t.method("startDragYun", &GK1059::startDragYun);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1059::endDragYun);
}

void GK1059::initData() {
  DragRules::hideMark(img_cuo.get());
  if (vm::Image* smoke = w2.get()) DragRules::setVisible(smoke->node(), false);
  if (vm::Image* flying = w3.get()) DragRules::setVisible(flying->node(), false);
}

void GK1059::startDragYun() {
  // Short presses don't add up: after 1.5 s of holding, 0.5 is left, but the next press sets time
  // back to 2.
  time = kHoldSeconds;
  isDown = true;
}

void GK1059::endDragYun() { isDown = false; }

void GK1059::update() {
  if (!isStart || !isDown) return;
  time -= vm::Time::deltaTime();
  if (time <= 0) launch();
}

void GK1059::launch() {
  isStart = false;
  if (vm::Image* rocket = w1.get()) DragRules::setVisible(rocket->node(), false);
  if (vm::Image* smoke = w2.get()) DragRules::setVisible(smoke->node(), true);
  vm::Image* flying = w3.get();
  if (!flying) return;
  DragRules::setVisible(flying->node(), true);
  // The tween ends with the level copy, so a destroyed level never posts.
  vm::Tweens::moveAnchoredY(flying->node(), kSkyY, kFlySeconds).onComplete(whileAlive([this] {
    DragRules::showMark(img_cuo.get());
    postSuccess();
  }));
}
