#include "levels/physics/GK1061.h"

#include "levels/input/DragRules.h"
#include "levels/physics/PlayArea.h"
#include "velmora/Input.h"
#include "velmora/Node.h"
#include "velmora/Physics2D.h"
#include "velmora/Time.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1061) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1061::img_cuo);
  t.field("qiuAry", &GK1061::qiuAry);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &GK1061::moveDragYun);
  t.method("endDragYun", &LevelScript::ignoreDrag);
}

void GK1061::initData() {
  DragRules::hideMark(img_cuo.get());
  gravityBefore_ = vm::Physics2D::gravity();
  steering_ = true;
}

void GK1061::update() {
  if (isStart) steer();
  if (settling_) settle();
}

void GK1061::steer() {
  vm::Vec3 a = vm::Input::acceleration();
  vm::Physics2D::setGravity({kGravityPerG * a.x, kGravityPerG * a.y});
  for (auto& ref : qiuAry) {
    vm::Rigidbody2D* ball = ref.get();
    if (!ball || !ball->simulated || !PlayArea::outside(ball->node())) continue;
    ball->simulated = false;
    // Gone from the table: a ball stopped just past the edge would still show a sliver.
    ball->node()->setActive(false);
    --count;
    // Judged ball by ball: balls that leave on the same frame must not skip past two.
    if (count != kLeft) continue;
    isStart = false;
    restoreGravity();
    holdTheRest();
    settling_ = true;
    return;
  }
}

void GK1061::settle() {
  bool still = true;
  for (auto& ref : qiuAry) {
    vm::Rigidbody2D* ball = ref.get();
    if (ball && ball->simulated && ball->velocity().length() >= kStillSpeed) still = false;
  }
  stillFor_ = still ? stillFor_ + vm::Time::deltaTime() : 0;
  if (stillFor_ < kStillSeconds) return;
  settling_ = false;
  DragRules::showMark(img_cuo.get());
  postSuccess();
}

void GK1061::holdTheRest() {
  // The two that are left stop rolling after the others and drop straight down: the table
  // reaches past both edges of the screen, so from anywhere in view they land on it.
  for (auto& ref : qiuAry) {
    vm::Rigidbody2D* ball = ref.get();
    if (!ball || !ball->simulated) continue;
    ball->setVelocity({0, 0});
    ball->setAngularVelocity(0);
  }
}

void GK1061::onDestroy() { restoreGravity(); }

void GK1061::moveDragYun(vm::Node* tran) { DragRules::followX(tran); }

void GK1061::restoreGravity() {
  // The flag keeps a second call from overwriting gravity set after the solve, and a call before
  // initData from writing the zero default.
  if (!steering_) return;
  steering_ = false;
  vm::Physics2D::setGravity(gravityBefore_);
}
