/*
 * Burns a candle down by one timer, from which every frame's layout is computed. A touch only
 * rewrites that timer, so the wax, top and flame all jump together on the next update. When it
 * runs out, the flame is hidden and the level solves.
 */
#include "levels/gesture/GK1079.h"

#include <algorithm>

#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1079) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1079::img_cuo);
  t.field("img_huo", &GK1079::img_huo);
  t.field("img_tou", &GK1079::img_tou);
  t.field("img_body", &GK1079::img_body);
  t.method("startDragYun", &GK1079::startDragYun);
  t.method("moveDragYun", &LevelScript::moveDragYun);
  t.method("endDragYun", &LevelScript::ignoreDrag);
}

void GK1079::initData() { DragRules::hideMark(img_cuo.get()); }

void GK1079::startDragYun() { time = kTouchedSeconds; }

void GK1079::update() {
  if (!isStart) return;
  time -= vm::Time::deltaTime();
  // Laid out before the end check, so the last frame shows the wax at zero length.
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
    // The centre drops by half the burnt length, which keeps the bottom edge still for a centred
    // pivot: at 7.5 seconds h and b are both 82, and the centre is at -63.5.
    body->node()->setAnchoredPosition({-0.8f, -0.5f * b - 22.5f});
  }
  if (vm::Image* huo = img_huo.get()) huo->node()->setAnchoredPosition({6, 166 - b});
  if (vm::Image* tou = img_tou.get()) tou->node()->setAnchoredPosition({0, 99 - b});
}
