/*
 * Burns a candle down from a single countdown, time, out of which layOut works the wax length and
 * the positions of wax, top and flame on each update. A touch overwrites time instead of changing
 * the burning speed. At zero, update clears isStart, which ends the countdown and keeps later
 * touches from lighting the blaze again.
 */
#include "levels/gesture/GK1079.h"

#include <algorithm>

#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/Time.h"
#include "velmora/Tween.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1079) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1079::img_cuo);
  t.field("img_huo", &GK1079::img_huo);
  t.field("img_tou", &GK1079::img_tou);
  t.field("img_body", &GK1079::img_body);
  t.method("startDragYun", &GK1079::startDragYun);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &GK1079::endDragYun);
}

void GK1079::initData() { DragRules::hideMark(img_cuo.get()); }

void GK1079::startDragYun() {
  time = kTouchedSeconds;
  blaze(true);
}

void GK1079::endDragYun() { blaze(false); }

void GK1079::blaze(bool on) {
  vm::Image* huo = img_huo.get();
  vm::Node* flame = huo ? huo->node()->find("blaze") : nullptr;
  if (!flame || !isStart) return;
  flame->setActive(on);
  if (!on) return;
  flame->setLocalScale({0.5f, 0.5f});
  vm::Tweens::scale(flame, 1, kFlareSeconds).ease(vm::Ease::OutBack);
  vm::Node* melt = huo->node()->parent() ? huo->node()->parent()->find("melt") : nullptr;
  // Nothing here switches "melt" off again, so finding it active means the wax has already run,
  // and later touches don't replay it.
  if (!melt || melt->activeSelf()) return;
  melt->setActive(true);
  melt->setLocalScale({0.2f, 0.2f});
  vm::Tweens::scale(melt, 1, kMeltSeconds);
}

void GK1079::update() {
  if (!isStart) return;
  time -= vm::Time::deltaTime();
  // Runs before the zero test so that the final frame still draws the wax at length 0.
  layOut();
  if (time > 0) return;
  isStart = false;
  if (vm::Image* huo = img_huo.get()) DragRules::setVisible(huo->node(), false);
  DragRules::showMark(img_cuo.get());
  postSuccess();
}

void GK1079::layOut() {
  // The last frame overshoots below zero; a wax of negative length would draw upside down.
  float h = std::max(time, 0.0f) / kBurnSeconds * kLength;
  float b = kLength - h;  // the length burnt so far
  if (vm::Image* body = img_body.get()) {
    body->node()->setSizeDelta({kWidth, h});
    // The centre sinks by half the burnt length, which keeps the bottom edge still: -22.5 - 82 at
    // full length and -63.5 - 41 at half length both give -104.5.
    body->node()->setAnchoredPosition({-0.8f, -0.5f * b - 22.5f});
  }
  if (vm::Image* huo = img_huo.get()) huo->node()->setAnchoredPosition({6, 166 - b});
  if (vm::Image* tou = img_tou.get()) tou->node()->setAnchoredPosition({0, 99 - b});
}
