/*
 * Drives a car over a bridge with a tween while update() watches where it is. A click starts the
 * crossing; if no finger is down while the car is on the middle stretch, crash() replaces the
 * crossing with a fall and schedules reset(), otherwise the tween's end reports success. isK stays
 * set through a crash, so further clicks do nothing until the reset.
 */
#include "levels/timed/GK1031.h"

#include <cmath>

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1031) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1031::img_cuo);
  t.field("btn_che", &GK1031::btn_che);
  t.field("img_q1", &GK1031::img_q1);
  t.field("img_q2", &GK1031::img_q2);
  t.method("onDown", &GK1031::onDown);
  t.method("onUp", &GK1031::onUp);
}

void GK1031::setMark(const char* sprite, float alpha) {
  vm::Image* cuo = img_cuo.get();
  if (!cuo) return;
  if (sprite) LevelTool::setSprite(cuo, sprite);
  cuo->color = {1, 1, 1, alpha};
}

void GK1031::initData() {
  setMark(nullptr, 0);
  if (GameButton* car = btn_che.get()) car->node()->setAnchoredPosition(kCarStart);
  onClick(btn_che.get(), [this] { startCar(); });
}

void GK1031::startCar() {
  GameButton* car = btn_che.get();
  if (isK || !car) return;
  isK = true;
  vm::Tweens::moveAnchoredX(car->node(), kCarEndX, kCarSeconds)
      .ease(vm::Ease::Linear)
      .onComplete(whileAlive([this] {
        isK = false;
        setMark(LevelTool::kTick, 1);
        postSuccess();
      }));
}

void GK1031::update() {
  GameButton* car = btn_che.get();
  if (!isK || isCrash || isDown || !car) return;
  // The car covers 470 units in 3 s, so it is on this stretch from about 0.67 s to 2.33 s after
  // the start.
  if (std::fabs(car->node()->anchoredPosition().x) <= kStretch) crash();
}

void GK1031::crash() {
  // Once per fall: the car rests on the broken stretch until the reset, which comes a second
  // after the first frame without a finger.
  isCrash = true;
  if (vm::Image* q1 = img_q1.get()) vm::Tweens::rotate(q1->node(), -15, 0.5f);
  if (vm::Image* q2 = img_q2.get()) vm::Tweens::rotate(q2->node(), 10, 0.5f);
  vm::Node* car = btn_che->node();
  // The crossing has to end before the fall begins; left running, it would still pull the car
  // along and report success on arrival.
  vm::Tweens::kill(car);
  vm::Tweens::moveAnchored(car, kFallTo, 0.5f);
  setMark(LevelTool::kCross, 1);
  delayToInvoke([this] { reset(); }, 1);
}

void GK1031::reset() {
  setMark(nullptr, 0);
  // isDown is left alone, since it follows the finger and not the state of the run.
  isK = false;
  isCrash = false;
  if (GameButton* car = btn_che.get()) {
    vm::Tweens::kill(car->node());
    car->node()->setAnchoredPosition(kCarStart);
  }
  if (vm::Image* q1 = img_q1.get()) vm::Tweens::rotate(q1->node(), 0, 0.1f);
  if (vm::Image* q2 = img_q2.get()) vm::Tweens::rotate(q2->node(), 0, 0.1f);
}
