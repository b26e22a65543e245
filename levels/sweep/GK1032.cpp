/*
 * Runs a chase in which a press sets isStart, drags move the lamb and each frame moves the wolves
 * towards it. The start positions are recorded once and restored after a catch. A catch clears
 * isStart, which stops both the wolves and the drag until another press. A release near the goal
 * ends the chase and posts success.
 */
#include "levels/sweep/GK1032.h"

#include <algorithm>
#include <cmath>

#include "levels/LevelTool.h"
#include "levels/input/DragRules.h"
#include "velmora/Node.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1032) {
  t.base("LevelScript");
  t.field("guaiAry", &GK1032::guaiAry);
  t.field("img_role", &GK1032::img_role);
  t.field("img_che", &GK1032::img_che);
  t.field("img_cuo", &GK1032::img_cuo);
  t.method("startDragFunc", &GK1032::startDragFunc);
  t.method("moveDragYun", &GK1032::moveDragYun);
  t.method("endDragFunc", &GK1032::endDragFunc);
}

namespace {

vm::Node* nodeOf(const vm::Ref<vm::Image>& ref) {
  vm::Image* image = ref.get();
  return image ? image->node() : nullptr;
}

}  // namespace

void GK1032::initData() {
  DragRules::hideMark(img_cuo.get());
  // Recorded before anything can move, since reset() puts everyone back to these positions.
  rolePos2 = DragRules::anchored(nodeOf(img_role));
  // guaiPosAry has kMaxChasers entries, so further wolves in the list are left out here, in
  // update() and in reset().
  size_t count = std::min<size_t>(guaiAry.size(), kMaxChasers);
  for (size_t i = 0; i < count; ++i) guaiPosAry[i] = DragRules::anchored(nodeOf(guaiAry[i]));
}

void GK1032::startDragFunc(vm::Node*) { isStart = true; }

void GK1032::moveDragYun(vm::Node* tran) {
  if (!isStart || !tran) return;
  DragRules::follow(tran);
  vm::Vec2 p = tran->anchoredPosition();
  // Clamped after following, so the pointer may leave the area while the lamb waits at its edge: x
  // = 350 becomes 300.
  tran->setAnchoredPosition({std::clamp(p.x, -kMaxX, kMaxX), std::clamp(p.y, -kMaxY, kMaxY)});
}

void GK1032::update() {
  vm::Node* role = nodeOf(img_role);
  if (!isStart || !role) return;
  size_t count = std::min<size_t>(guaiAry.size(), kMaxChasers);
  for (size_t i = 0; i < count; ++i) {
    vm::Node* guai = nodeOf(guaiAry[i]);
    if (!guai) continue;
    vm::Vec2 m = guai->anchoredPosition();
    vm::Vec2 r = role->anchoredPosition();
    // One layout unit per frame straight at the lamb, whatever the frame rate.
    float angle = std::atan2(r.y - m.y, r.x - m.x);
    // Cosine and sine give a step of length one: a lamb 30 right and 40 up moves the wolf by (0.6,
    // 0.8).
    vm::Vec2 next{m.x + std::cos(angle), m.y + std::sin(angle)};
    guai->setAnchoredPosition(next);
    // The wolves are drawn facing left; one with the lamb on its right turns round.
    guai->setLocalScale({r.x > next.x ? -1.0f : 1.0f, 1});
    if (DragRules::within(r, next, DragRules::Box::around(kCatchX, kCatchY))) caught();
  }
}

void GK1032::caught() {
  // Cleared at once rather than in reset(), so nobody moves while the cross shows.
  isStart = false;
  LevelTool::setSprite(img_cuo.get(), LevelTool::kCross);
  DragRules::setChildMark(nodeOf(img_role), true);
  delayToInvoke([this] { reset(); }, kResetSeconds);
}

void GK1032::reset() {
  vm::Node* role = nodeOf(img_role);
  DragRules::setChildMark(role, false);
  // isStart stays false here, so a finger still held down from before the catch cannot drag the
  // lamb on.
  if (role) role->setAnchoredPosition(rolePos2);
  size_t count = std::min<size_t>(guaiAry.size(), kMaxChasers);
  for (size_t i = 0; i < count; ++i)
    if (vm::Node* guai = nodeOf(guaiAry[i])) guai->setAnchoredPosition(guaiPosAry[i]);
}

void GK1032::endDragFunc(vm::Node*) {
  vm::Node* role = nodeOf(img_role);
  vm::Node* che = nodeOf(img_che);
  if (!role || !che) return;
  if (!DragRules::within(role, che, DragRules::Box::around(kGoalX, kGoalY))) return;
  // The same mark serves both outcomes, so its picture is set before it is shown.
  LevelTool::setSprite(img_cuo.get(), LevelTool::kTick);
  DragRules::setChildMark(role, true);
  isStart = false;
  postSuccess();
}
