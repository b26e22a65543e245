/*
 * Runs a drop-and-catch level: a tap switches on the body of img_bing, and pengzhuang solves the
 * level when the trigger reports an entry. Until then update checks whether img_bing has left the
 * play area and, if so, puts both pictures back for another tap. The catch clears isStart, which
 * stops those resets.
 */
#include "levels/physics/GK1060.h"

#include "levels/LevelTool.h"
#include "levels/input/BodyTrigger.h"
#include "levels/input/DragRules.h"
#include "levels/physics/PlayArea.h"
#include "velmora/Collider2D.h"
#include "velmora/Node.h"
#include "velmora/Rigidbody2D.h"
#include "velmora/TypeRegistry.h"

VM_REGISTER(GK1060) {
  t.base("LevelScript");
  t.field("img_cuo", &GK1060::img_cuo);
  t.field("img_bing", &GK1060::img_bing);
  t.field("img_gou", &GK1060::img_gou);
  t.method("startDragYun", &LevelScript::ignoreDrag);
  t.method("moveDragYun", &GK1060::moveDragYun);
  t.method("endDragYun", &LevelScript::ignoreDrag);
  t.method("onClickView", &GK1060::onClickView);
  t.method("pengzhuang", &GK1060::pengzhuang);
}

namespace {
vm::Rigidbody2D* bodyOf(vm::Image* image) {
  return image ? image->node()->getComponent<vm::Rigidbody2D>() : nullptr;
}
}  // namespace

void GK1060::initData() { DragRules::hideMark(img_cuo.get()); }

void GK1060::update() {
  vm::Image* bing = img_bing.get();
  if (!isStart || !bing || !PlayArea::outside(bing->node())) return;
  if (vm::Rigidbody2D* body = bodyOf(bing)) {
    // Speed is cleared before the body is switched off, so the next tap drops it from rest.
    body->setVelocity({0, 0});
    body->simulated = false;
  }
  // The start must lie inside PlayArea: with y at 411 the camera's orthographic size has to be at
  // least 4.11, or update would switch the body off again every frame.
  bing->node()->setAnchoredPosition(kBingStart);
  if (vm::Image* gou = img_gou.get()) gou->node()->setAnchoredPosition(kGouStart);
}

void GK1060::moveDragYun(vm::Node* tran) { DragRules::followX(tran); }

void GK1060::onClickView() {
  if (vm::Rigidbody2D* body = bodyOf(img_bing.get())) body->simulated = true;
}

void GK1060::pengzhuang(vm::Collider2D*, vm::Node*, std::string type) {
  if (type != BodyTrigger::kEnter) return;
  isStart = false;
  if (vm::Image* bing = img_bing.get()) bing->node()->setActive(false);
  DragRules::showMark(img_cuo.get());
  LevelTool::setSprite(img_gou.get(), picturePath("gou2"));
  postSuccess();
}
