/*
 * Races a car's tween against a countdown that starts with the car. update() ticks the countdown
 * and calls timeOut() at zero, which stops the car and schedules reset(); breakClock() halts the
 * ticking, so the tween can run to its end and report success. The flags isStart, isPo and isOut
 * decide which of these steps may still happen.
 */
#include "levels/timed/GK1037.h"

#include <string>

#include "levels/LevelTool.h"
#include "velmora/Node.h"
#include "velmora/Text.h"
#include "velmora/Time.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1037) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1037::img_cuo);
  t.field("btn_time", &GK1037::btn_time);
  t.field("img_che", &GK1037::img_che);
}

namespace {

vm::Node* clockText(GameButton* clock) {
  return clock ? LevelTool::childMark(clock->node(), "Text") : nullptr;
}

}  // namespace

void GK1037::initData() {
  showTime();
  if (vm::Image* cuo = img_cuo.get()) cuo->node()->setActive(false);
  onClick(img_che.get(), [this] { startCar(); });
  onClick(btn_time.get(), [this] { breakClock(); });
}

void GK1037::showTime() {
  vm::Node* text = clockText(btn_time.get());
  vm::Text* label = text ? text->getComponent<vm::Text>() : nullptr;
  // Fits a single digit, as in 00:03; mtime stays between 3 and 0.
  if (label) label->text = "00:0" + std::to_string(mtime);
}

void GK1037::startCar() {
  GameButton* car = img_che.get();
  if (isStart || !car) return;
  isStart = true;
  vm::Tweens::moveAnchoredX(car->node(), kCarEndX, kCarSeconds)
      .ease(vm::Ease::Linear)
      .onComplete(whileAlive([this] {
        LevelTool::showMark(img_cuo.get(), LevelTool::kTick);
        postSuccess();
      }));
}

void GK1037::breakClock() {
  GameButton* clock = btn_time.get();
  // Does not ask for isStart, so a clock broken before the car sets off stays broken for the run.
  if (isPo || !clock) return;
  isPo = true;
  if (vm::Node* text = clockText(clock)) text->setActive(false);
  LevelTool::setSprite(clock->node()->getComponent<vm::Image>(), picturePath("time2"));
}

void GK1037::update() {
  if (!isStart) return;
  ltime += vm::Time::deltaTime();
  // After a time-out the countdown rests at 00:00 until the reset, instead of going negative.
  if (ltime < 1 || isPo || isOut) return;
  ltime = 0;
  --mtime;
  showTime();
  if (mtime <= 0) timeOut();
}

void GK1037::timeOut() {
  isOut = true;
  LevelTool::showMark(img_cuo.get(), LevelTool::kCross);
  // The car is still on its way when the third tick comes, and its arrival would otherwise report
  // success after the time ran out.
  if (GameButton* car = img_che.get()) vm::Tweens::kill(car->node());
  delayToInvoke([this] { reset(); }, kResetSeconds);
}

void GK1037::reset() {
  mtime = 3;
  if (GameButton* clock = btn_time.get()) {
    LevelTool::setSprite(clock->node()->getComponent<vm::Image>(), picturePath("time1"));
    if (vm::Node* text = clockText(clock)) text->setActive(true);
  }
  showTime();
  isPo = false;
  isStart = false;
  isOut = false;
  // update() keeps adding to ltime while the cross shows, so without this the first tick of the
  // next run would come almost at once.
  ltime = 0;
  if (vm::Image* cuo = img_cuo.get()) cuo->node()->setActive(false);
  if (GameButton* car = img_che.get()) {
    vm::Tweens::kill(car->node());
    car->node()->setAnchoredPosition(kCarStart);
  }
}
